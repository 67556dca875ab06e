// The new-player guide's engine over random guide tables on its test window (the sample world's
// layout "guidetest"): the input is a run of steps, each a kind byte, a length byte and that many
// bytes. Kind 0 makes the bytes the guide table (lines of comma-separated cells in the table's
// column order), kind 1 reports a main quest (the first byte, modulo 8), kind 2 and 3 tell the
// engine that the window opened or closed, kind 4 runs ticks (the first byte, modulo 16), kind 5
// taps a control of the window (its id from the first byte, the stage point from the next four),
// kind 6 presses the alert box's first button, kind 7 touches the guide layer (the new-function
// display's advance), kind 8 opens a plain window "bag" (the first byte odd) or closes it.
// Checks: only the runtime's errors and the configuration trace come out; after every input the
// guide button's ending leaves no steps, nothing guiding and no new-function display, with the
// function's buttons shown.
//
// Seeds (fuzz/seeds/fuzz_guide_rows/) were made with python3, step(k, b) = bytes([k, len(b)]) + b:
//   steps:  step(0, "2,1,guidetest,0,button,1,top,a,0,0,0,,\n2,1,guidetest,1,touchsheet,7#1#0,right,b,0,0,0,,"
//           .encode()) + step(1, b"\1") + step(1, b"\2") + step(4, b"\3") + step(5, bytes([1, 0, 0, 0, 0]))
//           + step(4, b"\5") + step(3, b"")
//   point:  step(0, b"3,1,guidetest,0,point,10#20#30#40#50#60,left,p,0,1,0,,") + step(1, b"\1")
//           + step(1, b"\3") + step(4, b"\2") + step(5, bytes([0, 1, 44, 0, 200]))
//   alert:  step(0, "4,1,guidetest,0,showalert,1#2#3#4,top,x,0,0,0,,\n4,1,guidetest,0,mustdo,showIcons,top,y,0,0,0,,"
//           .encode()) + step(1, b"\1") + step(1, b"\4") + step(6, b"") + step(2, b"") + step(4, b"\1")
//   forced: step(0, "5,1,guidetest,0,button,1,top,a,1,0,0,,\n5,1,guidetest,0,touchsheet,7#1,right,b,1,0,0,,"
//           .encode()) + step(1, b"\1") + step(1, b"\5") + step(8, b"\1") + step(4, b"\2") + step(5, bytes([1]))
//           + step(4, b"\2") + step(8, b"\0")
//   newfun: step(0, b"6,1,guidetest,0,openfun_1,1#2,top,n,0,0,0,godfurnace,godfurnacename") + step(1, b"\1")
//           + step(1, b"\6") + step(4, b"\4") + step(7, b"") + step(4, b"\9") + step(3, b"")
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MessageFuzz.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "ui/alertdialogmanager.h"
#include "ui/guide/guildManager.h"
#include "Game.h"
#include "component/K3Button.h"
#include "starling/display/Image.h"

namespace {

using fuzzsupport::check;
using ui::guildManager;

constexpr const char* kColumns[] = {"taskid", "guideType", "dialog", "daley", "compType", "compIndex", "arrow",
                                    "text", "isforce", "complete", "isicon", "param1", "param2"};

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        fuzzsupport::installLayout("guidetest");
        guildManager::Instance()->setCurTask(0);  // the first main quest has no guide
        // The scene's guide layer with its button, as the started game has it.
        Game::create()->buildGuideLayer();
    }
};

std::shared_ptr<component::K3Dialog> window() {
    if (auto d = component::K3UIManager::creategetmeDialog("guidetest")) return d;
    return component::K3UIManager::createdialog("guidetest");
}

std::vector<guildManager::Row> rows(const std::string& text) {
    std::vector<guildManager::Row> out;
    for (const auto& line : rt::split(text, "\n")) {
        auto r = rt::DynamicObject::make();
        const auto cells = rt::split(line, ",");
        for (size_t i = 0; i < cells.size() && i < std::size(kColumns); ++i)
            r->set(kColumns[i], rt::Value(cells[i]));
        out.push_back(r);
    }
    return out;
}

void tap(const uint8_t* b, size_t n) {
    if (n < 1) return;
    const auto d = window();
    std::shared_ptr<component::K3Component> c = d;
    if (b[0] % 14 != 0) c = d->getComponent(b[0] % 14);
    if (!c) return;
    auto touch = std::make_shared<starling::events::Touch>(1);
    if (n >= 5) touch->setInitialLocation(b[1] << 8 | b[2], b[3] << 8 | b[4]);
    c->dispatchEventWith(starling::events::Event::TRIGGERED, true, rt::Value(touch));
}

void step(int kind, const uint8_t* b, size_t n) {
    const auto& g = guildManager::Instance();
    const std::string text(reinterpret_cast<const char*>(b), n);
    try {
        switch (kind) {
        case 0: g->guilddata = rows(text); break;
        case 1: g->setCurTask(n ? b[0] % 8 : 0); break;
        case 2: g->openDialog(window()->DialogName()); break;
        case 3: g->closeDialog(window()->DialogName()); break;
        case 4:
            for (int i = 0, count = n ? b[0] % 16 : 1; i < count; ++i)
                if (guildManager::isGuiding) g->updata();
            break;
        case 5: tap(b, n); break;
        case 6: ui::alertdialogmanager::pressButton(1); break;
        case 7: g->jjflyGuildnext(); break;
        default: {
            static std::shared_ptr<component::K3Dialog> other;
            if (n && b[0] % 2) {
                if (!other || other->isDisposed()) other = std::make_shared<component::K3Dialog>("bag");
                other->setVisible(true);
            } else if (other) {
                other->Close();
                other.reset();
            }
            break;
        }
        }
    } catch (const rt::Error&) {
        // The runtime's errors end the step only.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    // The window on a display list, so that steps are drawn.
    static auto root = std::make_shared<starling::display::Sprite>();
    const auto d = window();
    if (!d->parent()) root->addChild(d);
    size_t at = 0;
    while (at + 2 <= size) {
        const int kind = data[at] % 9;
        const size_t n = std::min<size_t>(data[at + 1], size - at - 2);
        step(kind, data + at + 2, n);
        at += 2 + n;
    }
    const auto& g = guildManager::Instance();
    ui::alertdialogmanager::close();
    g->closeForceGuide();
    check(g->cur_Guild && g->cur_Guild->empty());
    check(!guildManager::isGuiding);
    check(!g->icon_p && !g->isflying);
    for (int id : {1, 2})
        if (const auto b = d->getButton(id)) check(b->visible());
    g->noneedUpdata = false;
    return 0;
}
