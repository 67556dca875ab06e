// Server answers to the hundred-server window on the sample world's layout "hundredSer", through
// the bridge's dispatcher ("opendialog`YunHundredSerDialog`<answer>").
//
// Input: byte 0 picks the answer number put before the text by its value modulo 10 (0 the list,
// 1 the charge gift, 2 none, 3 the fight rank, 6 the shop, 8 the siege, 9 the revelry, 98 the time,
// 99 the red dots, 5 an entry tab's none), the tab selected before it by (value / 10) modulo 6 (1,
// 3, 6, 8, 9, or the window closed first so the answer meets none) and what the player does after
// it by value / 60 modulo 4 (nothing, tap the first claim button of the page, tap tier 2's tab,
// or drive a few frames); the rest is the answer's text after its "+".
// Checks: only the runtime's errors come out; the charge bar and the revelry bar hold values
// within 0 and 100 (never NaN); no award panel holds more than 256 items or has a negative width;
// then the next answers are handled as ever (the list of the nine activities, the charge gift's
// two tiers with tier 1 selected and the bar where 300 puts it, the fight rank's names).
//
// Seeds (fuzz/seeds/fuzz_hundred_ser/) are readable: the byte, then the text.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ActWindowSession.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "WindowSchedule.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/utils/HashMap.h"
#include "ui/active/YunHundredSerDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::active::YunHundredSerDialog;
using H = YunHundredSerDialog;

struct HundredSerSession {
    HundredSerSession() {
        fuzzsupport::quietSession();
        fuzzsupport::installLayout("hundredSer");
        layout.emplace(std::initializer_list<const char*>{"hundredSer"});
        mydb_gamecfg::mydb_yunHundredSer_map = fuzzsupport::kitTableRows("clientdb_yunHundredSer_tbl", false);
        fuzzsupport::check(mydb_gamecfg::mydb_yunHundredSer_map->size() == 9);
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        Kelb_Main::ClientMapchangeComplete = true;
        Game::mainPlayer()->m_nJob = 1;
        ui::control::getme();
        ui::lua::LuaScript::keepSentCalls(true);
    }
    static void reply(const std::string& text) {
        try {
            ui::lua::LuaScript::script("opendialog`YunHundredSerDialog`" + text);
        } catch (const rt::Error&) {
            // The runtime's own errors are the dispatcher's answer to a malformed command.
        }
    }
    // The window shown once laid out; one closed before is built again from the layout read once.
    std::shared_ptr<H> shown() {
        layout->restore();
        auto d = H::getme();
        d->setVisible(true);
        driver.runUntil([&] { return d->m_cActiveOp != nullptr; }, 50);
        fuzzsupport::check(d->m_cActiveOp != nullptr);
        return d;
    }
    // The window as a new one is before its list answer: the one kept from the input before, put
    // back as reopenedWithRevelry says, or a new one.
    std::shared_ptr<H> opened() {
        auto d = shown();
        fuzzsupport::reopenedWithRevelry(*d);
        return d;
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::optional<fuzzsupport::KeptLayouts> layout;
};

const char* const kAnswers[] = {"0+", "1+", "2+", "3+", "6+", "8+", "9+", "98+", "99+", "5+"};
const char* const kTabs[] = {"1", "3", "6", "8", "9"};

bool inRange(double v) { return !std::isnan(v) && v >= 0 && v <= 1; }

void checkPages(const H& d) {
    fuzzsupport::check(inRange(d.getProgressbar(H::CHARGE_BAR)->position()));
    fuzzsupport::check(inRange(d.getProgressbar(159)->position()));
    for (int id : {201, 202, 167}) {
        const auto p = d.getPanel(id);
        fuzzsupport::check(p->numChildren() <= 256 && p->width() >= 0);
    }
    for (int m : {-1, 0, 1, 99, 100, 500, 1 << 30}) {
        const double v = d.chargeProgress(m);
        fuzzsupport::check(!std::isnan(v) && v >= 0 && v <= 100);
    }
}

void act(const std::shared_ptr<H>& d, HundredSerSession& setup, int what) {
    if (d->isDisposed()) return;
    switch (what) {
    case 1:
        // A charge button of state 1 is the recharge jump: it closes the window.
        for (int id : {199, 183, 169})
            if (!d->isDisposed()) d->getButton(id)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        return;
    case 2:
        d->getPanel(205)->callclick();
        return;
    case 3:
        setup.driver.turns(4, 16);
        return;
    default:
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HundredSerSession setup;
    if (size < 1) return 0;
    const std::string text = kAnswers[data[0] % 10] + std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t tab = (data[0] / 10) % 6;
    auto d = setup.shown();
    setup.reply("0+1+3+6+8+9");
    fuzzsupport::check(d->m_cells.size() == 5);
    if (tab < std::size(kTabs)) {
        d->m_cells.at(kTabs[tab])->m_cBtn->onClick();
    } else {
        d->Close();
        fuzzsupport::check(!H::instance());
    }
    setup.reply(text);
    if (!d->isDisposed()) checkPages(*d);
    act(d, setup, (data[0] / 60) % 4);
    if (!d->isDisposed()) checkPages(*d);
    setup.driver.turns(2, 16);

    // The next answers, in the window as opened (a tap may have closed this one: the recharge jump).
    H::s_actDatas.clear();
    H::s_shopData.clear();
    d = setup.opened();
    setup.reply("0+1+2+3+4+5+6+7+8+9");
    fuzzsupport::check(d->m_cells.size() == 9 && d->m_cCurCell == d->m_cells.at("1"));
    setup.reply("1+300+0+1+1-7001=1=0-7002=1=0+2-7003=1=0+100+500");
    fuzzsupport::check(d->m_cCurChargeTab == d->getPanel(204) && d->getPanel(197)->visible() &&
                       d->getPanel(202)->numChildren() == 1);
    const auto bar = d->getProgressbar(H::CHARGE_BAR);
    fuzzsupport::check(std::fabs(bar->position() * bar->width() - 327.25) < 1e-6);
    d->m_cells.at("3")->m_cBtn->onClick();
    setup.reply("3+0+1=a+2=+3=c+7001=1=0+des");
    fuzzsupport::check(d->getLabel(184)->text() == "a" && d->getLabel(186)->text() == "c" && d->m_cRankItem &&
                       d->m_cRankItem->m_nItemId == 7001);
    checkPages(*d);
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    fuzzsupport::endInput();
    return 0;
}
