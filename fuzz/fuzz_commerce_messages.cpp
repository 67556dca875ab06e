// The messages of the player's options and possessions: byte 0 picks a row of the item, trade,
// mall, market and ranking tables or the settings message, the rest is the body behind a message
// head of its id. The message is decoded with its class and read field by field, then handed to
// the client's router and so to the handler of its family (the windows it calls are the least
// ones the handlers need; the rankings window is built from its layout, so answers fill its rows).
// The item rows run through the real stores (bag, warehouse, worn equipment) and the character
// model, with an item table of equipment, potions, goods and an item used on arrival, so that
// records are stored.
// The shop window is open while the mall rows are handled, and shows the list each input leaves.
// Checks: only RangeError comes out (a count beyond the bytes); a counted list never holds more
// records than the bytes can; a malformed item message changes no store, and the next message
// is handled; a malformed mall list leaves the list before it, and the next list is taken.
//
// Seeds (fuzz/seeds/fuzz_commerce_messages/) were made with python3 (struct.pack, little-endian),
// each byte 0 the row's index among the tables' rows (items 0 to 12, trade 13 to 22, mall 23 to
// 26, market 27 to 32, ranking 33, settings 34):
//   list:     bytes([2, 3, 3, 0]) + struct.pack("<ii", 0, 1) + bytes(636)
//   item(n, base, where, index) = struct.pack("<I", n) + bytes(4) + struct.pack("<i", base)
//             + bytes([where, 0, index]) + bytes(21) + struct.pack("<i", 1) + bytes(596)
//   update:     bytes([1, 3]) + item(1, 5, 3, 0)
//   list_items: bytes([2, 3, 3, 0]) + struct.pack("<ii", 0, 2) + item(1, 5, 3, 0) + item(2, 86, 3, 1)
//   move:       bytes([5]) + struct.pack("<iIQ", 0, 0, 1) + bytes([3, 0, 0, 1, 0, 0])
//   discard:  bytes([12, 33]) + bytes(8) + bytes(4)
//   trade:    bytes([13]) + struct.pack("<ii", 7, 100) + bytes(1)
//   mall:     bytes([24]) + struct.pack("<i", 1) + bytes(283)
//   mall_short: bytes([24]) + struct.pack("<i", 5) + bytes(283)   (a count past the bytes)
//   entry(item, price, type, cost) = struct.pack("<IBIIBIIBBi", item, 0, price, 0, 0, 0, 0, type,
//             cost, 1) + bytes(255)
//   mall_two: bytes([24]) + struct.pack("<i", 2) + entry(40, 4000000000, 1, 4) + entry(3, 7, 7, 2)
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
#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/Log.h"
#include "mydb_gamecfg.h"
#include "rt/Charset.h"
#include "starling/utils/AssetManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/bagsystem/MsgDef/BagItemListDecoder.h"
#include "ui/bagsystem/MsgDef/GetOtherPlayerInfoDecoder.h"
#include "ui/bagsystem/MsgProc_Item.h"
#include "ui/business/MsgDef/TradeCompleteDecoder.h"
#include "ui/business/businessDialog.h"
#include "ui/character/characterDialog.h"
#include "ui/consignSales/MsgDef/stConsignSearchRet.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgDef/stMallGetAllItemRetDecoder.h"
#include "ui/mall/malldialog.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/top/StructDef/stTopMsg.h"
#include "ui/warehouseDialog.h"

namespace {

using fuzzsupport::check;

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        const std::string table =
            "id,name,type,subtype,typeex\r\n5,刀,2,3,1\r\n31,盔,2,0,1\r\n3,药,1,0,2\r\n40,油,0,0,0\r\n86,丹,1,0,0\r\n";
        starling::utils::AssetManager::getme()->addByteArray(
            "mydb_item_base_tbl", std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
        mydb_gamecfg::Init_mydb_cfg();
        // Ranking answers reach the rows of the rankings window.
        fuzzsupport::installLayout("rankCenterDialog");
        // The shop is open for the mall rows.
        fuzzsupport::installLayout("shopdialog");
        // Another player's equipment fills its window.
        fuzzsupport::installLayout("otherEqinfoDialog");
        // The trade rows reach the trade window.
        fuzzsupport::installLayout("business");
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

bool storesEmpty() {
    return ui::bag::m_cAllItemMap->size() == 0 && ui::warehouseDialog::m_cWareItemMap->size() == 0 &&
           ui::character::characterDialog::m_cEquipArr->size() == 0;
}

// A mall list of n entries of goods 40 in category 1.
std::shared_ptr<rt::ByteArray> mallList(int n) {
    std::vector<uint8_t> body(4 + 283 * n, 0);
    body[0] = static_cast<uint8_t>(n);
    for (int i = 0; i < n; ++i) {
        uint8_t* e = body.data() + 4 + 283 * i;
        e[0] = 40;
        e[5] = static_cast<uint8_t>(i + 1);  // the price
        e[22] = 1;                           // the category
        e[23] = 1;                           // the currency
    }
    return fuzzsupport::message(0x043C, body.data(), body.size());
}

size_t mallLength() { return ui::mall::MallAllDatas::data.asArray()->length(); }

// A well-formed bag update of goods 40.
std::shared_ptr<rt::ByteArray> bagUpdate() {
    std::vector<uint8_t> body(1 + 636, 0);
    body[0] = 3;
    body[1] = 77;  // the id
    body[9] = 40;  // the base id
    body[13] = 3;  // in the bag
    return fuzzsupport::message(0x0302, body.data(), body.size());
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
    const bool itemRow = (row.id >> 8) == 3;
    const bool mallRow = network::MessageTables::mall().find(row.id) == &row;
    std::shared_ptr<ui::mall::malldialog> shop;
    if (mallRow) {
        MsgProc::ProcessMsg(0x043C, mallList(1));
        check(mallLength() == 1);
        shop = ui::mall::malldialog::getme();
        shop->setVisible(true);
    }
    try {
        bytes->setPosition(0);
        MsgProc::ProcessMsg(row.id, bytes);
        // The player confirms whatever the handler asked.
        if (ui::alertdialogmanager::current()) ui::alertdialogmanager::pressButton(1);
    } catch (const rt::RangeError&) {
        if (mallRow) {
            // The list before stays, and the next list is taken.
            check(mallLength() == 1);
            MsgProc::ProcessMsg(0x043C, mallList(2));
            check(mallLength() == 2);
        }
        if (itemRow) {
            // Nothing of the malformed message was stored, and the next message is handled.
            check(storesEmpty());
            MsgProc::ProcessMsg(0x0302, bagUpdate());
            check(ui::bag::m_cAllItemMap->size() == 1);
        }
    }

    // The open shop shows what the input left, on each of its categories.
    if (shop && !shop->closed()) {
        for (int category : {1, 2, 3, 4, 7}) {
            shop->tabtyep = category;
            shop->showLst();
        }
        shop->setBuyItem(40, 1, 1, 1, 0xFFFFFFFFu, 1);
        shop->changeNumbertoButton(100);
        shop->Close();
    }

    // Nothing of this input is kept for the next one.
    ui::bag::m_cAllItemMap->clearItems();
    ui::bag::COUNT_MAX = 90;
    if (const auto& player = Game::_mainPlayer()) player->RefreshDrug();
    ui::character::characterDialog::m_cEquipArr->clearItems();
    ui::warehouseDialog::m_cWareItemMap->clearItems();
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
