// The activity NPC window's outside texts: the server's replies, rows of its table and talks the
// server scripted (the window from the sample world's layout "activeNpcDialog"). The input is a
// run of steps, each a kind byte, a length byte and that many bytes:
//   kind 0  the bytes are a reply through the bridge ("opendialog`activenpcNormalDialog`<bytes>")
//   kind 1  the bytes, split at byte 0x01, are a table row's "des1", "des2", "des3", "luastr",
//           "btnlocal", "title" and "luaNpcid"; the window shows it (setUIinfo) and every button
//           it made is tapped
//   kind 2  the same split gives a talk's "des1", "des2", "des3" and "luastr" (setLuaUIinfo),
//           and every button is tapped
//   kind 3  the player stands on the cell of the first two bytes (each less 128) and the window
//           is shown again and checked for distance
// Buttons of the feature words open their windows (the dungeons and the synthesis from their
// layouts, the lord and worship windows), and each window the step opened is closed after it.
// Checks: only the runtime's errors come out; no more buttons than captions; after every input a
// well-formed row gives its one button at (66, 58) whose tap sends its call, and reply 1 with the
// player's guild shows the notice.
//
// Seeds (fuzz/seeds/fuzz_activenpc/) were made with python3, step(k, b) = bytes([k, len(b)]) + b
// and the separator s = b"\x01":
//   row:      step(1, s.join([b"a", b"b", "一<br>二".encode(), b"lua#f#1*2%sbklua", b"", b"", b"87"]))
//   places:   step(1, s.join([b"", b"", "一<br>二<br>三".encode(), b"openUI#nothing", b"20*300#x*", b"t", b"9"]))
//   talk:     step(2, s.join([b"t", b"", b"<br><br>", b"lua#g#*%lua%%#"]))
//   windows:  step(2, s.join([b"", b"", "一<br>二<br>三<br>四".encode(), b"openUI#fubentiaozhan%openUI#eqsyn_hecheng%openUI#sbkchengzhuui%openUI#sbkmobai_yuanbao"]))
//   replies:  step(0, b"1+0+7") + step(0, b"2+x") + step(0, b"+++") + step(0, b"1")
//   distance: step(1, s.join([b"", b"", b"x", b"", b"", b"", b"87"])) + step(3, bytes([140, 130])) + step(0, b"1+0")
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ActWindowSession.h"
#include "Game.h"
#include "FuzzSteps.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "rt/Text.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/copy/expFbDialog.h"
#include "ui/equipSyn/equipSynDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/sbkchengzhu.h"
#include "ui/sbk/sbkmobaiexp.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"

namespace {

using fuzzsupport::check;
using ui::tongtiantar::activenpcNormalDialog;

struct Session {
    Session() {
        fuzzsupport::quietSession();
        for (const char* layout : {"activeNpcDialog", "fbexpdialog", "ui_equipSyndialog", "ui_sbkchangzhu", "ui_mobaiexpalert"}) fuzzsupport::installLayout(layout);
        // The kit's rows under their "luaNpcid", as the game's table keeps them.
        mydb_gamecfg::mydb_activenpc_map = std::make_shared<starling::utils::HashMap>();
        const auto kit = fuzzsupport::kitTableRows("clientdb_activeNpc", false);
        for (const auto& e : kit->getContent())
            mydb_gamecfg::mydb_activenpc_map->put(e.value.get("luaNpcid"), e.value);
        check(mydb_gamecfg::mydb_activenpc_map->containsKey("87"));
        layers = fuzzsupport::startGameOnLayers();
    }
    std::shared_ptr<activenpcNormalDialog> window() {
        auto d = activenpcNormalDialog::getme();
        driver.runUntil([&] { return d->nComplete; }, 50);
        return d;
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

Session* session = nullptr;

std::string field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

void closeOpened() {
    ui::alertdialogmanager::close();
    for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{
             ui::copy::expFbDialog::instance(), ui::equipSyn::equipSynDialog::instance(), ui::sbk::sbkchengzhu::instance(),
             ui::sbk::sbkmobaiexp::instance()})
        if (d) d->Close();
}

void tapAll(const std::shared_ptr<activenpcNormalDialog>& d, size_t captions) {
    const auto buttons = d->buttons();  // a tap may close the window and its buttons
    check(buttons.size() == captions);
    for (const auto& b : buttons) {
        if (d->isDisposed()) break;
        b->onClick();
    }
}

void step(int kind, const uint8_t* b, size_t n) {
    const std::string text(reinterpret_cast<const char*>(b), n);
    try {
        if (kind == 0) {
            session->window();
            ui::lua::LuaScript::script("opendialog`activenpcNormalDialog`" + text);
        } else if (kind == 1 || kind == 2) {
            const std::vector<std::string> f = rt::split(text, "\x01");
            const auto d = session->window();
            d->setVisible(true);
            if (kind == 1) {
                auto row = rt::DynamicObject::make();
                const char* columns[] = {"des1", "des2", "des3", "luastr", "btnlocal", "title", "luaNpcid"};
                for (size_t i = 0; i < std::size(columns); ++i)
                    if (i < f.size()) row->set(columns[i], rt::Value(f[i]));
                mydb_gamecfg::mydb_activenpc_map->put(rt::Value("fz"), rt::Value(row));
                d->setUIinfo("fz");
            } else {
                auto talk = std::make_shared<questMsg::npcdialog::TalkObj>();
                talk->des1 = field(f, 0);
                talk->des2 = field(f, 1);
                talk->des3 = field(f, 2);
                talk->luastr = field(f, 3);
                d->setLuaUIinfo(talk);
            }
            tapAll(d, rt::split(field(f, 2), "<br>").size());
        } else {
            const auto& p = Game::mainPlayer();
            p->set_m_nNewMapX(n > 0 ? int(b[0]) - 128 : 0);
            p->set_m_nNewMapY(n > 1 ? int(b[1]) - 128 : 0);
            const auto d = session->window();
            d->setVisible(true);
            if (const auto again = activenpcNormalDialog::instance()) again->CheckNpcDialog();
        }
    } catch (const rt::Error&) {
        // The runtime's errors end the step only.
    }
    session->driver.turns(1, 16);
    closeOpened();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session setup;
    session = &setup;
    Game::mainPlayer()->set_m_nNewMapX(0);
    Game::mainPlayer()->set_m_nNewMapY(0);
    fuzzsupport::forEachStep(data, size, 4, step);

    // A well-formed row and reply in the window as it now is, or a new one.
    if (auto d = activenpcNormalDialog::instance(); d && d->isclosing) d->Close();
    Game::mainPlayer()->set_m_nNewMapX(0);
    Game::mainPlayer()->set_m_nNewMapY(0);
    Game::mainPlayer()->m_nGuildID = 77;
    const auto d = setup.window();
    d->isAUTO = true;
    d->setUIinfo("87");
    d->setVisible(true);
    check(d->buttons().size() == 1 && d->buttons()[0]->x() == 66 && d->buttons()[0]->y() == 58);
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    d->buttons()[0]->onClick();
    const auto& sent = ui::lua::LuaScript::sentCalls();
    check(sent.size() == 1 && sent[0].text == "huodong_test(1,2,3)");
    ui::lua::LuaScript::script("opendialog`activenpcNormalDialog`1+5+77");
    check(d->getLabel(activenpcNormalDialog::kGuildNotice)->visible());
    d->Close();
    closeOpened();
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return 0;
}
