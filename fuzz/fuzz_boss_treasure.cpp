// Server answers to the boss treasure, its find and the boss respawn list (layouts
// "bossTreasure", "bossTGot" and "uiweizhiBossinfo" of the sample world, the kit's boss table)
// through the bridge's dispatcher, and the main screen's reply 35 that carries the treasure.
//
// Input: byte 0 modulo 4 picks where the rest goes: 0 the main screen's reply "35+<rest>" (the
// treasure, then the window opened and filled from it), 1 the treasure window's answer, 2 the
// find's "<item>=<count>" (setGotInfo), 3 the respawn list's answer; byte 0 / 4 modulo 4 is the
// number of seconds the clock runs on after it. The rest is the text.
// Checks: only the runtime's errors come out; the treasure window never holds more than six
// reward cells, the respawn list never more rows than the answer had entries, and no count-down
// goes below 0; then the next answers are handled as ever: the treasure of 7950 on the mine with
// two rewards, a list of two bosses sorted by their seconds counting down, and a find that shows
// its item.
//
// Seeds (fuzz/seeds/fuzz_boss_treasure/) are readable: the byte, then the text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ActWindowSession.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "OffscreenStarling.h"
#include "WindowSchedule.h"
#include "component/K3Label.h"
#include "component/K3UIManager.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "rt/Text.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"
#include "starling/utils/StageTimer.h"
#include "ui/bossTreasure/BossTGotDialog.h"
#include "ui/bossTreasure/BossTreasureDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/tongtiantar/weizhiBossinfocell.h"
#include "ui/tongtiantar/weizhibossinfoDialog.h"

namespace {

using ui::bossTreasure::BossTGotDialog;
using ui::bossTreasure::BossTreasureDialog;
using ui::tongtiantar::weizhibossinfoDialog;

struct Session {
    Session() {
        fuzzsupport::quietSession();
        // The count-downs run on the stage timer service. Its stage draws nothing (the windows
        // stand on the UI layers): a small one costs little to clear each frame.
        starling::utils::StageTimer::install(fuzzsupport::offscreenStarling(64, 64));
        driver.turns(1, 16);  // the Starling object makes its context on its first frame
        for (const char* l : {"control", "bossTreasure", "bossTGot", "uiweizhiBossinfo"}) fuzzsupport::installLayout(l);
        // The boss table keyed "<monster>_<map>" as the game keeps it.
        auto bosses = std::make_shared<starling::utils::HashMap>();
        const auto rows = fuzzsupport::kitTableRows("clientdb_boss_tbl", false);
        rows->forEach([&](const rt::Value&, const rt::Value& row) {
            bosses->put(rt::Value(row.get("monid").toString() + "_" + row.get("realmapid").toString()), row);
        });
        mydb_gamecfg::mydb_clientboss_map = bosses;
        fuzzsupport::check(mydb_gamecfg::mydb_monster_info_get("7950", "102").isObject());
        layers = fuzzsupport::startGameOnLayers();
        layouts.emplace(std::initializer_list<const char*>{"bossTreasure", "bossTGot", "uiweizhiBossinfo"});
    }
    static void script(const std::string& text) {
        try {
            ui::lua::LuaScript::script(text);
        } catch (const rt::Error&) {
            // The runtime's own errors are the dispatcher's answer to a malformed command.
        }
    }
    // The stage timer service runs on every second frame: two turns a second.
    void seconds(int n) {
        for (int i = 0; i < n; ++i) {
            driver.turn(1000);
            driver.turn(1);
        }
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    // The windows' layouts, read once: a window closed is built again from them.
    std::optional<fuzzsupport::KeptLayouts> layouts;
};

void checkList(size_t entries) {
    const auto d = weizhibossinfoDialog::instance();
    if (!d || d->isDisposed()) return;
    fuzzsupport::check(d->rows().size() <= entries);
    for (const auto& r : d->rows()) fuzzsupport::check(r->cur_time >= 0 || r->data.get("cds").toInt() < 0);
}

void checkTreasure() {
    const auto d = BossTreasureDialog::instance();
    if (d && !d->isDisposed()) fuzzsupport::check(d->m_items.size() <= BossTreasureDialog::ITEMS_MAX_NUM);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session setup;
    setup.layouts->restore();
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const int seconds = (data[0] / 4) % 4;
    switch (data[0] % 4) {
        case 0: {
            setup.script("opendialog`control`35+" + text);
            auto d = BossTreasureDialog::getme();
            d->setVisible(true);
            d->initBossInfo();
            break;
        }
        case 1: {
            BossTreasureDialog::getme()->setVisible(true);
            setup.script("opendialog`BossTreasureDialog`" + text);
            break;
        }
        case 2: {
            auto got = BossTGotDialog::getme();
            got->setVisible(true);
            got->setGotInfo(text);
            break;
        }
        default: {
            weizhibossinfoDialog::getme()->setVisible(true);
            // The kept list emptied, as a new window's is.
            setup.script("opendialog`weizhibossinfoDialog`1");
            setup.script("opendialog`weizhibossinfoDialog`" + text);
            checkList(rt::split(text, "+").size());
            break;
        }
    }
    checkTreasure();
    setup.seconds(seconds);
    checkTreasure();
    // The windows are kept for the next answers, unless left sliding out (a show does not stop
    // that): the treasure is filled anew from the next reply 35, and the find takes a new item
    // from the claim.
    for (auto d : {std::shared_ptr<component::K3Dialog>(BossTreasureDialog::instance()),
                   std::shared_ptr<component::K3Dialog>(BossTGotDialog::instance()),
                   std::shared_ptr<component::K3Dialog>(weizhibossinfoDialog::instance())})
        if (d && d->isclosing) d->Close();

    // The next answers, in new windows and the kept list.
    setup.layouts->restore();
    gamemap::getme()->m_nMapID = 102;
    setup.script("opendialog`control`35+7950+102+30=1-31=2");
    fuzzsupport::check(BossTreasureDialog::getBossMId() == "7950_102");
    auto t = BossTreasureDialog::getme();
    t->setVisible(true);
    t->initBossInfo();
    int shown = 0;
    for (const auto& c : t->m_items) shown += c->visible();
    fuzzsupport::check(t->m_items.size() == 6 && shown == 2 && t->m_items[1]->m_nItemId == 31);
    // A find kept from before holds an item already: the claim must put a new one in.
    const auto gotBefore = BossTGotDialog::instance();
    const auto itemBefore = gotBefore ? gotBefore->m_cItem : nullptr;
    setup.script("opendialog`BossTreasureDialog`1+30=2");
    fuzzsupport::check(!BossTreasureDialog::instance());
    const auto got = BossTGotDialog::instance();
    fuzzsupport::check(got && got->m_cItem && got->m_cItem != itemBefore && got->m_cItem->m_nItemId == 30 &&
                       got->counting());
    auto list = weizhibossinfoDialog::getme();
    list->setVisible(true);
    setup.script("opendialog`weizhibossinfoDialog`1+7950=5=102+7954=0=102");
    auto rows = list->rows();
    fuzzsupport::check(rows.size() == 2 && rows[0]->cur_time == 0 && rows[1]->cur_time == 5);
    setup.seconds(1);
    fuzzsupport::check(rows[1]->cur_time == 4 && rows[1]->l_2->text() == "00:00:04");
    fuzzsupport::check(rows[1]->gotos == "findpoint`102`20`12");
    BossTreasureDialog::s_bossInfo.clear();
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    fuzzsupport::endInput();
    return 0;
}
