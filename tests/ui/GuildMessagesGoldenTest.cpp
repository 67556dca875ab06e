// The guild and guild storage families and the relation family's requests against the golden
// frames of the independent writer (tests/golden/make_frames.py): every field at its offset,
// nested records read and written in place, requests built by name byte for byte, and the
// counted lists ending where their records end (none for a count of 0 or below).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StructDefines/stItem.h"
#include "gamecfg/SyntheticTables.h"
#include "mydb_gamecfg.h"
#include "network/Struct.h"
#include "support/GoldenMessages.h"
#include "support/TempDir.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildUserRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGameSvrGetGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGetListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildSelfInfoRet.h"
#include "ui/guild/MsgDef/stGuildDonateItemLogRet.h"
#include "ui/guild/MsgDef/stViewGuildPackageRet.h"
#include "ui/guild/StructDef/stDonateLog.h"
#include "ui/guild/StructDef/stGSALLGuild.h"
#include "ui/guild/StructDef/stGSGuildInfo.h"
#include "ui/guild/StructDef/stGuildDB.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/guild/StructDef/szAskJoinUserInfo.h"

namespace {

using network::StructBase;
namespace msg = ui::guild::MsgDef;
namespace rec = ui::guild::StructDef;

// The number of records a counted list read, or -1 for a class without one.
long countedOf(StructBase& m) {
    // A failed pointer cast gives null, so the chain falls through to the next class and the first
    // match decides. The sizes are unsigned and become long here, which leaves -1 free as the mark
    // for no list.
    if (auto* a = dynamic_cast<msg::stGlobalGuildGetListRet*>(&m)) return a->stZeroArray.size();
    if (auto* a = dynamic_cast<msg::stGlobalGuildMemberListRet*>(&m)) return a->stZeroArray.size();
    if (auto* a = dynamic_cast<msg::stGlobalGuildGetAskJoinListRet*>(&m)) return a->stZeroArray.size();
    if (auto* a = dynamic_cast<msg::stGlobalGuildAskJoinGuildUserRet*>(&m)) {
        return a->stZeroArray.size();
    }
    if (auto* a = dynamic_cast<msg::stGlobalGuildGameSvrGetGuildRet*>(&m)) return a->guilds.size();
    if (auto* a = dynamic_cast<msg::stGlobalGuildSelfInfoRet*>(&m)) return a->stZeroArray.size();
    if (auto* a = dynamic_cast<msg::stViewGuildPackageRet*>(&m)) {
        // The message's own count field must agree with the records read. This is a non-fatal
        // check inside a helper, so the size is still returned, and a mismatch is reported on each
        // call: twice for a case without "counted".
        EXPECT_EQ(a->ncount, static_cast<int>(a->items.size()));
        return a->items.size();
    }
    if (auto* a = dynamic_cast<msg::stGuildDonateItemLogRet*>(&m)) {
        // This list is held through a pointer. A null one gives -1 rather than 0, so checkTails
        // skips it unless the case states a count.
        return a->stZeroArray ? static_cast<long>(a->stZeroArray->size()) : -1;
    }
    return -1;
}

// Passed to checkGoldenFamily as the extra check for a message and its golden case; both "counted"
// and "guild" are optional keys.
void checkTails(StructBase& m, const rt::Value& c) {
    if (c.hasOwnProperty("counted")) {
        // A class that countedOf does not know gives -1 and fails against a stated count of 0 or
        // more, so a new counted message needs its own branch there.
        EXPECT_EQ(countedOf(m), c["counted"].toInt());
    } else if (countedOf(m) >= 0) {
        EXPECT_EQ(countedOf(m), 0);  // "all fields": the count is 0
    }
    if (c.hasOwnProperty("guild")) {
        // The reference cast throws std::bad_cast for another class, so only a guild list case may
        // carry "guild".
        auto& list = dynamic_cast<msg::stGlobalGuildGetListRet&>(m);
        // The fatal check leaves this function before the first record of an empty list could be
        // touched.
        ASSERT_EQ(list.stZeroArray.size(), 1u);
        auto& g = *list.stZeroArray[0];
        for (const char* name : {"dwID", "dwCurGuildPlayerCount", "btMasterJob"}) {
            EXPECT_EQ(g.GetValue(name).toInt(), c["guild"][name].toInt()) << name;
        }
    }
}

class GuildMessagesGolden : public ::testing::Test {
protected:
    void SetUp() override {
        // Item records look their rows up in the game tables.
        gamecfgtest::loadSyntheticTables(dir);
        // Runs after the tables are loaded. Each test gets a fresh fixture, so both steps repeat
        // for every test.
        mydb_gamecfg::Init_mydb_cfg();
    }
    testsupport::TempDir dir;
};

TEST_F(GuildMessagesGolden, GuildFamily) { testsupport::checkGoldenFamily("guild", checkTails); }
TEST_F(GuildMessagesGolden, GuildStorageFamily) {
    testsupport::checkGoldenFamily("guildbag", checkTails);
}
TEST_F(GuildMessagesGolden, RelationRequests) { testsupport::checkGoldenFamily("relation"); }

TEST_F(GuildMessagesGolden, RecordsHoldTheirFieldsInOrderAtTheirOffsets) {
    using testsupport::makeRecord;
    testsupport::checkRecordLayouts({
        {"stGuildDB", makeRecord<rec::stGuildDB>},
        {"stSingleGuildinfo", makeRecord<rec::stSingleGuildinfo>},
        {"stSingleGuildMemberInfo", makeRecord<rec::stSingleGuildMemberInfo>},
        {"szAskJoinUserInfo", makeRecord<rec::szAskJoinUserInfo>},
        {"stGSGuildInfo", makeRecord<rec::stGSGuildInfo>},
        {"stGSALLGuild", makeRecord<rec::stGSALLGuild>},
        {"stDonateLog", makeRecord<rec::stDonateLog>},
    });
    // The larger record must stay exactly 306 above stGuildDB, so a size change in one of them
    // alone fails here.
    EXPECT_EQ(rec::stSingleGuildinfo::kSize, rec::stGuildDB::kSize + 306);
}

TEST_F(GuildMessagesGolden, AClearedDonationLogHoldsNoListUntilItIsReadAgain) {
    for (const rt::Value& c : testsupport::goldenCases("guildbag")) {
        if (c["case"].toString() != "two entries") continue;
        msg::stGuildDonateItemLogRet m(testsupport::goldenFrame(c));
        ASSERT_TRUE(m.stZeroArray);
        ASSERT_EQ(m.stZeroArray->size(), 2u);
        EXPECT_EQ((*m.stZeroArray)[1]->GetValue("szName").toString(), "会员1");
        EXPECT_TRUE((*m.stZeroArray)[0]->item);
        // Holds on to the first entry past Clear(), so that its item can still be examined once
        // the list is gone.
        auto kept = (*m.stZeroArray)[0];
        m.Clear();
        EXPECT_FALSE(m.stZeroArray);
        EXPECT_FALSE(kept->item);  // the entries were cleared with it
        // Leaves after the first matching case; falling out of the loop would reach the failure
        // below.
        return;
    }
    // Without this, a renamed or absent case would let the test pass with nothing checked.
    FAIL() << "no case \"two entries\"";
}

}  // namespace
