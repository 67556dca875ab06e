// The messages of the player's options and possessions: byte 0 picks a row of the item, trade,
// mall, market and ranking tables or the settings message, the rest is the body behind a message
// head of its id. The message is decoded with its class and read field by field, then handed to
// the client's router and so to the handler of its family (the windows it calls are the least
// ones the handlers need; the rankings window is built from its layout, so answers fill its rows).
// Checks: only RangeError comes out (a count beyond the bytes); a counted list never holds more
// records than the bytes can.
//
// Seeds (fuzz/seeds/fuzz_commerce_messages/) were made with python3 (struct.pack, little-endian),
// each byte 0 the row's index among the tables' rows (items 0 to 12, trade 13 to 22, mall 23 to
// 26, market 27 to 32, ranking 33, settings 34):
//   list:     bytes([2, 3, 3, 0]) + struct.pack("<ii", 0, 1) + bytes(636)
//   discard:  bytes([12, 33]) + bytes(8) + bytes(4)
//   trade:    bytes([13]) + struct.pack("<ii", 7, 100) + bytes(1)
//   mall:     bytes([24]) + struct.pack("<i", 1) + bytes(283)
//   ranking:  bytes([33, 0]) + struct.pack("<I", 3) + bytes([45, 1]) + bytes(48)
//             + struct.pack("<I", 1) + bytes(245)
//   settings: bytes([34, 1]) + struct.pack("<i", 53) + bytes(53)
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "creatures/MainPlayer.h"
#include "network/MessageTables.h"
#include "network/TcpSock.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/Log.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/bagsystem/MsgDef/BagItemListDecoder.h"
#include "ui/bagsystem/MsgDef/GetOtherPlayerInfoDecoder.h"
#include "ui/bagsystem/MsgProc_Item.h"
#include "ui/business/MsgDef/TradeCompleteDecoder.h"
#include "ui/business/businessDialog.h"
#include "ui/consignSales/MsgDef/stConsignSearchRet.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgDef/stMallGetAllItemRetDecoder.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/top/StructDef/stTopMsg.h"
#include "ui/warehouseDialog.h"

namespace {

using fuzzsupport::check;

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        // Ranking answers reach the rows of the rankings window.
        fuzzsupport::installLayout("rankCenterDialog");
        Game::mainPlayer()->set_szTmpID("100");
        CreatureManager::Add(std::make_shared<creatures::BaseCreature>(7, "other"));
        for (const auto* t : {&network::MessageTables::item(), &network::MessageTables::trade(),
                              &network::MessageTables::mall(), &network::MessageTables::market(),
                              &network::MessageTables::top()}) {
            for (const auto& r : t->rows()) rows.push_back(&r);
        }
        rows.push_back(network::MessageTables::cret().find(0x02AA));
    }
    std::vector<const network::MessageTable::Row*> rows;
};

// The records of a counted list, with their size.
std::pair<size_t, size_t> counted(network::StructBase& m) {
    using namespace ui;
    if (auto* a = dynamic_cast<bagsystem::MsgDef::BagItemListDecoder*>(&m)) return {a->items.size(), 636};
    if (auto* a = dynamic_cast<bagsystem::MsgDef::GetOtherPlayerInfoDecoder*>(&m)) {
        return {a->items.size(), 636};
    }
    if (auto* a = dynamic_cast<business::MsgDef::TradeCompleteDecoder*>(&m)) return {a->items.size(), 28};
    if (auto* a = dynamic_cast<mall::MsgDef::stMallGetAllItemRetDecoder*>(&m)) {
        return {a->items.size(), 283};
    }
    if (auto* a = dynamic_cast<consignSales::MsgDef::stConsignSearchRet*>(&m)) {
        return {a->consignItems.size(), 1090};
    }
    if (auto* a = dynamic_cast<top::StructDef::stTopMsg*>(&m)) return {a->TopInfos.size(), 245};
    return {0, 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size == 0) return 0;
    const network::MessageTable::Row& row = *setup.rows[data[0] % setup.rows.size()];
    auto bytes = fuzzsupport::message(row.id, data + 1, size - 1);
    try {
        std::shared_ptr<network::StructBase> m = row.message->create(bytes);
        fuzzsupport::readAll(*m);
        const auto [n, width] = counted(*m);
        check(n * width <= bytes->length());
        m->Clear();
    } catch (const rt::RangeError&) {
    }

    Kelb_Main::g_gameProc = data[0] & 1 ? Kelb_Main::PROG_GAME : Kelb_Main::PROG_LOGIN;
    try {
        bytes->setPosition(0);
        MsgProc::ProcessMsg(row.id, bytes);
        // The player confirms whatever the handler asked.
        if (ui::alertdialogmanager::current()) ui::alertdialogmanager::pressButton(1);
    } catch (const rt::RangeError&) {
    }

    // Nothing of this input is kept for the next one.
    ui::bag::m_cAllItemMap->clearItems();
    if (const auto& player = Game::_mainPlayer()) player->RefreshDrug();
    ui::bag::getme()->m_equipContainer->clearItems();
    if (auto w = ui::warehouseDialog::instance()) w->Close();
    if (auto o = ui::otherEqinfoDialog::instance()) o->Close();
    if (auto b = ui::business::businessDialog::instance()) b->Close();
    if (auto r = ui::rank::rankCenterDialog::instance()) r->Close();
    ui::alertdialogmanager::close();
    ui::bagsystem::MsgProc_Item::tmp_i64id.reset();
    ui::mall::MallAllDatas::data = rt::Value::newArray();
    network::TcpSock::getMe()->ClearBuff();
    return 0;
}
