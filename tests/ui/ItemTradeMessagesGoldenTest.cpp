// The messages of the player's options and possessions against the golden frames of the
// independent writer (tests/golden/make_frames.py): the settings store, items, trade and mall,
// the market's requests and the rankings, every field at its offset, built by name byte for
// byte, and the counted tails ending where their records end.
#include <gtest/gtest.h>

#include <string>

#include "StructDefines/stItem.h"
#include "StructDefines/stItemLocation.h"
#include "gamecfg/SyntheticTables.h"
#include "mydb_gamecfg.h"
#include "support/GoldenMessages.h"
#include "support/TempDir.h"
#include "ui/bagsystem/MsgDef/BagItemListDecoder.h"
#include "ui/bagsystem/MsgDef/GetOtherPlayerInfoDecoder.h"
#include "ui/business/MsgDef/TradeCompleteDecoder.h"
#include "ui/friend/StructDef/stToClientItemAndCount.h"
#include "ui/mall/MsgDef/stMallGetAllItemRetDecoder.h"
#include "ui/mall/StructDef/stMallItem.h"
#include "ui/top/StructDef/stTopInfo.h"
#include "ui/top/StructDef/stTopMsg.h"

namespace {

using network::StructBase;

// The number of records a counted list read.
size_t countedOf(StructBase& m) {
    if (auto* a = dynamic_cast<ui::bagsystem::MsgDef::BagItemListDecoder*>(&m)) return a->items.size();
    if (auto* a = dynamic_cast<ui::bagsystem::MsgDef::GetOtherPlayerInfoDecoder*>(&m)) {
        return a->items.size();
    }
    if (auto* a = dynamic_cast<ui::business::MsgDef::TradeCompleteDecoder*>(&m)) return a->items.size();
    if (auto* a = dynamic_cast<ui::mall::MsgDef::stMallGetAllItemRetDecoder*>(&m)) {
        return a->items.size();
    }
    if (auto* a = dynamic_cast<ui::top::StructDef::stTopMsg*>(&m)) return a->TopInfos.size();
    return 0;
}

void checkCounted(StructBase& m, const rt::Value& c) {
    EXPECT_EQ(countedOf(m), static_cast<size_t>(c["counted"].toInt()));
}

class ItemTradeMessagesGolden : public ::testing::Test {
protected:
    void SetUp() override {
        // Item records look their rows up in the game tables.
        gamecfgtest::loadSyntheticTables(dir);
        mydb_gamecfg::Init_mydb_cfg();
    }
    testsupport::TempDir dir;
};

TEST_F(ItemTradeMessagesGolden, PlayerSettings) { testsupport::checkGoldenFamily("settings"); }
TEST_F(ItemTradeMessagesGolden, Items) { testsupport::checkGoldenFamily("item", checkCounted); }
TEST_F(ItemTradeMessagesGolden, TradeAndMall) {
    testsupport::checkGoldenFamily("trade", checkCounted);
    testsupport::checkGoldenFamily("mall", checkCounted);
}
TEST_F(ItemTradeMessagesGolden, MarketRequests) { testsupport::checkGoldenFamily("market"); }
TEST_F(ItemTradeMessagesGolden, Rankings) { testsupport::checkGoldenFamily("ranking", checkCounted); }

TEST_F(ItemTradeMessagesGolden, RecordsHoldTheirFieldsInOrderAtTheirOffsets) {
    using testsupport::makeRecord;
    testsupport::checkRecordLayouts({
        {"stItemLocation", makeRecord<StructDefines::stItemLocation>},
        {"stItem", makeRecord<StructDefines::stItem>},
        {"stToClientItemAndCount", makeRecord<ui::friend_::StructDef::stToClientItemAndCount>},
        {"stMallItem", makeRecord<ui::mall::StructDef::stMallItem>},
        {"stTopInfo", makeRecord<ui::top::StructDef::stTopInfo>},
    });
}

}  // namespace
