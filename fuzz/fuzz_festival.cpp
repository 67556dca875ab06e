// Server answers to the festival window (layout "festival" of the sample world, the kit's
// activity rows) through the bridge's dispatcher ("opendialog`YunFestivalDialog`<answer>").
//
// Input: byte 0 picks the answer number put before the text (one of the window's own: the list
// 0, the pages' 3, 4, 5, 7, 19, 27, 28, 29, 96 and 97, time 98 and dots 99, the festival's own
// pages' 6, 11, 12, 15, 16, 17 and 30 (its gift pages' are fuzz_festival_gifts'), or none) by
// its value modulo 21,
// and the tab selected before it by its value / 21 (one of the activities whose pages answer;
// from 11 on the window is closed first, so the answer meets no window); the rest is the answer's
// text after its "+".
// Checks: only the runtime's errors come out; no list holds more than 256 tabs, tiers, places,
// goods or recipes; rank holders never reach the rich text unescaped; the wheel has at most eight
// prizes; then the next answers are handled as ever (a list of three tabs with 5 selected, its
// exchange page's two recipes, the dots of 10 and the time left).
//
// Seeds (fuzz/seeds/fuzz_festival/) are readable: the byte, then the text.
#include <cstdint>
#include <memory>
#include <string>

#include "FestivalSession.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "ui/active/YunActRankCell.h"
#include "ui/active/YunFestivalDialog.h"

namespace {

using fuzzsupport::FestivalSession;
using ui::active::YunFestivalDialog;

const char* const kAnswers[] = {"0+",  "3+",  "4+",  "5+",  "7+",  "19+", "27+", "28+", "29+", "96+", "97+",
                                "98+", "99+", "6+",  "11+", "12+", "15+", "16+", "17+", "30+", ""};
const char* const kTabs[] = {"5", "9", "19", "18", "22", "10", "3", "27", "29", "4", "13"};
constexpr size_t kPresentTabs = std::size(kTabs);

void checkPages(const YunFestivalDialog& d) {
    fuzzsupport::check(d.m_cells.size() <= 256 && d.getListBox(5)->comCount() <= 256);
    fuzzsupport::check(d.m_giftCells.size() <= 256 && d.m_rankCells.size() <= 256 && d.m_rushPurchaseCells.size() <= 256 &&
                       d.m_exchangeCells.size() <= 256 && d.m_shopCells.size() <= 256);
    for (const auto& r : d.m_rankCells) fuzzsupport::check(r->m_cName->text().find('<') == std::string::npos);
    fuzzsupport::check(d.m_turnPage->m_turnItems.size() <= 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FestivalSession setup;
    if (size < 1) return 0;
    const std::string text = kAnswers[data[0] % std::size(kAnswers)] +
                             std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t tab = data[0] / std::size(kAnswers);
    auto d = setup.shown();
    if (tab < kPresentTabs) setup.reply(std::string("0+") + kTabs[tab] + "+5+27");
    setup.selectOrClose(d, tab < kPresentTabs ? kTabs[tab] : nullptr);
    setup.reply(text);
    if (!d->isDisposed()) checkPages(*d);
    setup.driver.turns(2, 16);

    // The next answers.
    d = setup.shown();
    setup.reply("0+5+10+27");
    fuzzsupport::check(d->m_cells.size() == 3 && d->getListBox(5)->comCount() == 3 && d->m_cCurCell);
    d->m_cells.at("5")->m_cBtn->onClick();
    setup.reply("4+1+0+7001=5=0-7002=5=0-2001=1=1+7003=2=0-2002=1=0+a+b");
    fuzzsupport::check(d->m_exchangeCells.size() == 2);
    setup.reply("99+10=1");
    fuzzsupport::check(d->m_cells.at("10")->tipShown() && !d->m_cells.at("5")->tipShown());
    setup.reply("98+100");
    fuzzsupport::check(d->getComponent(21)->visible() && d->m_residueTime == 100);
    checkPages(*d);
    // The calls sent are not kept.
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return 0;
}
