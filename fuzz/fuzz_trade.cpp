// The face-to-face trade with a trade open: the input is a run of steps, each a byte that picks a
// row of the trade table (0 to 10) or an action of the window (11 to 17: tap bag cell n, lock,
// confirm, gold or money amount, the trade icon, the close button) followed by a length byte and
// that many body bytes (a message's body, or the action's argument). Each input starts a trade
// with the partner in sight (0x0403) over a bag of three items and the window laid out; the window
// is kept from the input before (put back as a new trade's) unless a message or the close button
// closed it, and then the start makes it again.
// Checks: only RangeError comes out of a message (a body shorter than its message); the window
// keeps five offer cells a side and never more than five offers filled; the typed amounts stay
// inside the edit's digits.
//
// Seeds (fuzz/seeds/fuzz_trade/) were made with python3 (struct.pack, little-endian):
//   offer:    bytes([3, 20]) + struct.pack("<iii", 7, 300, 5) + bytes(8)   (0x0404 from the partner)
//   lock:     bytes([7, 5]) + struct.pack("<i", 100) + bytes([1]) + bytes([7, 5]) + struct.pack("<i", 7)
//             + bytes([1]) + bytes([13, 0])                                  (both locks, confirm)
//   taps:     bytes([11, 1, 0, 11, 1, 1, 11, 1, 0, 12, 0])                   (offer, offer, withdraw, lock)
//   amounts:  bytes([14, 3]) + b"500" + bytes([15, 8]) + b"12345678"
//   complete: bytes([6, 0, 17, 0])                                           (0x0407, then close)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "KeptWindows.h"
#include "MessageFuzz.h"
#include "WindowSchedule.h"
#include "component/K3Edit.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "network/MessageTables.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "starling/utils/AssetManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/business/businessDialog.h"
#include "ui/business/tradeMsg.h"
#include "ui/item/itembox.h"

namespace {

using fuzzsupport::check;
using ui::business::businessDialog;

constexpr int kRows = 11;

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        const std::string table = "id,name,type,subtype,typeex\r\n5,刀,2,3,1\r\n3,药,1,0,2\r\n40,油,0,0,0\r\n";
        starling::utils::AssetManager::getme()->addByteArray(
            "mydb_item_base_tbl", std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
        mydb_gamecfg::Init_mydb_cfg();
        fuzzsupport::installLayout("business");
        Game::mainPlayer()->set_szTmpID("100");
        Game::mainPlayer()->set_m_dwGold(1000);
        Game::mainPlayer()->set_m_dwMoney(50);
        CreatureManager::Add(std::make_shared<creatures::BaseCreature>(7, "other"));
        for (const auto& r : network::MessageTables::trade().rows()) rows.push_back(&r);
        uint32_t id = 1;
        for (int base : {5, 3, 40}) {
            auto it = std::make_shared<StructDefines::stItem>();
            std::vector<uint8_t> idBytes(8, 0);
            idBytes[0] = static_cast<uint8_t>(id++);
            it->setI64ItemID(std::make_shared<rt::ByteArray>(idBytes));
            it->dwBaseID = base;
            it->getbase();
            it->setCount(1);
            ui::bag::m_cAllItemMap->setItem(it);
        }
    }
    std::vector<const network::MessageTable::Row*> rows;
};

void deliver(int id, const uint8_t* body, size_t size) {
    try {
        ui::business::tradeMsg::porcessMsg(id, fuzzsupport::message(id, body, size));
    } catch (const rt::RangeError&) {
    }
}

void amount(businessDialog& w, int type, const uint8_t* arg, size_t n) {
    w.showInput(type);
    if (const auto edit = w.getEdit(47)) {
        edit->setText(std::string(reinterpret_cast<const char*>(arg), n));
        check(w.m_cCurType == type);
    }
    w.onInputOk();
}

void act(int action, const uint8_t* arg, size_t n) {
    const auto w = businessDialog::instance();
    if (!w || w->closed()) return;
    switch (action) {
    case 0: {
        const auto& cells = w->bagCells();
        if (!cells.empty()) cells[(n ? arg[0] : 0) % cells.size()]->callclick();
        break;
    }
    case 1: w->__onLock(); break;
    case 2: w->__onArgee(); break;
    case 3: amount(*w, businessDialog::TYPE_GOLD, arg, n); break;
    case 4: amount(*w, businessDialog::TYPE_MONEY, arg, n); break;
    case 5:
        w->onControlDeal();
        if (ui::alertdialogmanager::current()) ui::alertdialogmanager::pressButton(n && (arg[0] & 1) ? 2 : 1);
        break;
    default: w->onClose(); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    static const fuzzsupport::KeptLayouts layouts{"business"};
    layouts.restore();
    fuzzsupport::reopenedTrade();
    // The partner asked and the trade started.
    const uint8_t start[] = {7, 0, 0, 0, 70, 0, 0, 0, 100, 0, 0, 0, 80, 0, 0, 0, 0};
    deliver(0x0403, start, sizeof start);
    size_t at = 0;
    while (at < size) {
        const int pick = data[at++] % (kRows + 7);
        size_t n = at < size ? data[at++] : 0;
        if (n > size - at) n = size - at;
        const uint8_t* body = data + at;
        at += n;
        if (pick < kRows) {
            deliver(setup.rows[static_cast<size_t>(pick) % setup.rows.size()]->id, body, n);
        } else {
            act(pick - kRows, body, n);
        }
        if (const auto w = businessDialog::instance(); w && !w->closed()) {
            check(w->m_cMyItem.size() == 5 && w->m_cOherItem.size() == 5);
            if (const auto edit = w->getEdit(47)) check(edit->text().size() <= 4096);
        }
    }
    if (ui::alertdialogmanager::current()) ui::alertdialogmanager::close();
    return 0;
}
