// Server replies to the windows the server opens on its own, through the bridge's dispatcher
// ("opendialog`<window>`<reply>"): the revive window (layout "revive" of the sample world) and the
// welcome window (layout "welcomedialog").
//
// Input: byte 0 picks the case (mod 3), the rest is its text:
//   0  a reply to the revive window (random commands, killer names with markup, counts, prices
//      and layouts)
//   1  a reply to the welcome window
//   2  the text as the revive window's command 1, then a tap on button 5 or 6 (byte 1), then
//      command 2
// Checks: only the runtime's errors come out; no killer name changes the message's fonts (no
// size above the count's 30); the next replies are handled as ever (a death "1+甲+5+20+3" shows
// the priced button alone at (137, 225) with the price label, command 2 takes the window away;
// the welcome window's "1" shows it and "2" takes it away).
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3UIManager.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/text/HtmlText.h"
#include "starling/text/TextField.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/reviveDialog.h"
#include "ui/welcomedialog.h"

namespace {

using ui::reviveDialog;
using ui::welcomedialog;

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        for (const char* layout : {"revive", "welcomedialog"}) fuzzsupport::installLayout(layout);
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        Kelb_Main::ClientMapchangeComplete = true;
        ui::control::getme();
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

void check(bool ok) {
    if (!ok) abort();
}

void script(const std::string& s) { ui::lua::LuaScript::script(s); }

// No size in the message above the count's.
void checkFonts() {
    const auto d = reviveDialog::instance();
    if (!d || d->isDisposed() || !d->m_cDislabel) return;
    starling::text::TextStyle base;
    const auto parsed = starling::text::HtmlText::parse(d->m_cDislabel->m_TextField()->htmlText(), base);
    for (const auto& run : parsed.runs) check(run.style.size <= 30);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 1) return 0;
    const int mode = data[0] % 3;
    const size_t skip = mode == 2 ? 2 : 1;
    const std::string text = size > skip ? std::string(reinterpret_cast<const char*>(data + skip), size - skip) : "";
    try {
        if (mode == 0) {
            script("opendialog`reviveDialog`" + text);
            checkFonts();
        } else if (mode == 1) {
            script("opendialog`welcomedialog`" + text);
        } else {
            const auto d = reviveDialog::getme();
            d->OnScriptMsg({"1+" + text});
            checkFonts();
            if (size > 1)
                if (const auto b = d->getButton(data[1] % 2 ? 5 : 6))
                    b->dispatchEventWith(starling::events::Event::TRIGGERED, true);
            script("opendialog`reviveDialog`2");
        }
    } catch (const rt::Error&) {
        // The runtime's errors are the only ones allowed out.
    }
    // The next replies are handled as ever.
    script("opendialog`reviveDialog`1+甲+5+20+3");
    const auto d = reviveDialog::instance();
    check(d && d->visible());
    const auto priced = d->getButton(5);
    check(priced && priced->visible() && priced->x() == 137 && priced->y() == 225);
    check(!d->getButton(6)->visible());
    check(d->getLabel(8)->visible() && d->getLabel(8)->text() == "20");
    script("opendialog`reviveDialog`2");
    check(!reviveDialog::instance());
    script("opendialog`welcomedialog`1");
    check(welcomedialog::instance() && welcomedialog::instance()->visible());
    script("opendialog`welcomedialog`2");
    check(!welcomedialog::instance());
    return 0;
}
