// Server answers to the festival window's revelry (answer 11) and siege rewards (answer 12) on
// the sample world's layout "festival", through the bridge's dispatcher
// ("opendialog`YunFestivalDialog`<answer>").
//
// Input: byte 0 picks the answer number put before the text (11 or 12) by its value modulo 2,
// the tab selected before it by (value / 2) modulo 3 (11, 12, or the window closed first so the
// answer meets none) and what the player does after it by value / 6 modulo 4 (nothing, tap the
// first shown tier cover, tap the siege button, or drive a few frames); the rest is
// the answer's text after its "+".
// Checks: only the runtime's errors come out; the page holds five tier cells at most and the bar
// a value within 0 and 100 (never NaN); the siege row holds at most 256 items and its width is
// never negative; then the next answers are handled as ever (the ladder of a known answer with
// tier 3 claimable and the bar where its score puts it, and a siege answer's button greyed).
//
// Seeds (fuzz/seeds/fuzz_festival_revelry/) are readable: the byte, then the text.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "FestivalSession.h"
#include "WindowSchedule.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunRevelryCell.h"

namespace {

using fuzzsupport::FestivalSession;
using ui::active::YunFestivalDialog;

const char* const kAnswers[] = {"11+", "12+"};
const char* const kTabs[] = {"11", "12"};

void checkPages(const YunFestivalDialog& d) {
    const auto& page = *d.m_revelryPage;
    fuzzsupport::check(page.m_revelryCells.size() <= 5);
    const double p = d.getProgressbar(159)->position();
    fuzzsupport::check(!std::isnan(p) && p >= 0 && p <= 1);
    for (const auto& c : page.m_revelryCells) {
        const double v = page.revelryProgress(c->getScore() - 1);
        fuzzsupport::check(!std::isnan(v) && v >= 0 && v <= 100);
    }
    const auto row = d.getPanel(167);
    fuzzsupport::check(row->numChildren() <= 256 && row->width() >= 0);
}

void act(const std::shared_ptr<YunFestivalDialog>& d, FestivalSession& setup, int what) {
    if (d->isDisposed()) return;
    switch (what) {
    case 1:
        for (const auto& c : d->m_revelryPage->m_revelryCells)
            if (c->m_cCoverPanel && c->m_cCoverPanel->visible()) {
                c->m_cCoverPanel->callclick();
                break;
            }
        return;
    case 2:
        d->getButton(169)->onClick();
        return;
    case 3:
        setup.driver.turns(6, 16);
        return;
    default:
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FestivalSession setup;
    if (size < 1) return 0;
    const std::string text = kAnswers[data[0] % 2] + std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t tab = (data[0] / 2) % 3;
    auto d = setup.shown();
    setup.reply("0+11+12");
    fuzzsupport::check(d->m_cells.size() == 2);
    setup.selectOrClose(d, tab < std::size(kTabs) ? kTabs[tab] : nullptr);
    setup.reply(text);
    if (!d->isDisposed()) checkPages(*d);
    act(d, setup, (data[0] / 6) % 4);
    if (!d->isDisposed()) checkPages(*d);
    setup.driver.turns(2, 16);

    // The next answers, in the window as opened (the cells take their rewards once per opening).
    YunFestivalDialog::s_actDatas.clear();
    d = setup.opened();
    setup.reply("0+11+12");
    fuzzsupport::check(d->m_cells.size() == 2);
    d->m_cells.at("11")->m_cBtn->onClick();
    setup.reply("11+300+2+2+0+1+1+100-7001=1=0+200-7002=1=0+400-7003=1=0+700-7004=1=0+1000-8550=1=0");
    const auto& cells = d->m_revelryPage->m_revelryCells;
    fuzzsupport::check(cells.size() == 5 && cells[2]->m_cCoverPanel->visible() &&
                       !cells[3]->m_cCoverPanel->visible() && cells[4]->getScore() == 1000);
    // Half way from tier 2 (189.5 of the bar) to tier 3 (313.5), of 660.
    fuzzsupport::check(std::fabs(d->getProgressbar(159)->position() - 251.5 / 660) < 1e-9);
    d->m_cells.at("12")->m_cBtn->onClick();
    setup.reply("12+2+7001=1=0-7002=1=0+a+b");
    const auto btn = d->getButton(169);
    fuzzsupport::check(!btn->touchable() && d->getPanel(167)->numChildren() >= 2);
    checkPages(*d);
    // The calls sent are not kept.
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return 0;
}
