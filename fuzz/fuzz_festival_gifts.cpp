// Server answers to the festival window's own gift pages (the festival gift 17, the over-gift 6
// and the resource exchange 30) on the sample world's layout "festival", through the bridge's
// dispatcher ("opendialog`YunFestivalDialog`<answer>").
//
// Input: byte 0 picks the answer number put before the text (17, 6 or 30) by its value modulo 3,
// the tab selected before it by (value / 3) modulo 4 (17, 4 or 30, or the window closed first so
// the answer meets none) and what the player does after it by value / 12 modulo 4 (nothing, tap
// the first gift row's or exchange offer's button, tap the over-gift button, or tap an offer and
// confirm the box); the rest is the answer's text after its "+".
// Checks: only the runtime's errors come out; no list or grid holds more than 256 rows or
// offers and no row or panel more than 256 items; every exchange cell of the map is on the grid;
// then the next answers are handled as ever (a list of the three tabs, a gift list of two rows,
// the over-gift claimed and grey, and an exchange grid of two offers).
//
// Seeds (fuzz/seeds/fuzz_festival_gifts/) are readable: the byte, then the text.
#include <cstdint>
#include <memory>
#include <string>

#include "FestivalSession.h"
#include "component/K3Button.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunFestivalGiftCell.h"
#include "ui/active/YunResExchangeCell.h"
#include "ui/alertdialogmanager.h"

namespace {

using fuzzsupport::FestivalSession;
using ui::active::YunFestivalDialog;
using ui::active::YunFestivalGiftCell;

const char* const kAnswers[] = {"17+", "6+", "30+"};
const char* const kTabs[] = {"17", "4", "30"};

int items(const std::shared_ptr<component::K3Panel>& p) { return p ? p->numChildren() : 0; }

void checkPages(const YunFestivalDialog& d) {
    const auto list = d.getListBox(YunFestivalDialog::FESTIVAL_LIST);
    fuzzsupport::check(list->comCount() <= 256);
    for (const auto& r : list->getAllChild()) {
        const auto row = std::dynamic_pointer_cast<YunFestivalGiftCell>(r);
        fuzzsupport::check(row && items(row->m_cConsumePanel) <= 1 && items(row->m_cAwardPanel) <= 256);
    }
    // An award and its cover each.
    fuzzsupport::check(items(d.getPanel(YunFestivalDialog::OVERGIFT_PANEL)) <= 2 * 256);
    fuzzsupport::check(d.m_resExchangeCells.size() <= 256);
    const auto grid = d.getTouchSheet(YunFestivalDialog::RES_SHEET)->getContents().get();
    for (const auto& [index, cell] : d.m_resExchangeCells) fuzzsupport::check(cell->parent() == grid);
}

void act(const std::shared_ptr<YunFestivalDialog>& d, int what) {
    if (d->isDisposed()) return;
    const auto list = d->getListBox(YunFestivalDialog::FESTIVAL_LIST);
    switch (what) {
    case 1:
        if (list->comCount() > 0)
            if (const auto row = std::dynamic_pointer_cast<YunFestivalGiftCell>(list->getcom(0)); row && row->m_cGetBtn)
                row->m_cGetBtn->onClick();
        if (!d->m_resExchangeCells.empty()) d->m_resExchangeCells.begin()->second->m_cBtn->onClick();
        ui::alertdialogmanager::cancel();
        return;
    case 2:
        d->getButton(YunFestivalDialog::OVERGIFT_BTN)->onClick();
        return;
    case 3:
        if (!d->m_resExchangeCells.empty()) d->m_resExchangeCells.begin()->second->m_cBtn->onClick();
        ui::alertdialogmanager::pressButton(1);
        return;
    default:
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FestivalSession setup;
    if (size < 1) return 0;
    const std::string text = kAnswers[data[0] % 3] + std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t tab = (data[0] / 3) % 4;
    auto d = setup.shown();
    setup.reply("0+17+4+30");
    fuzzsupport::check(d->m_cells.size() == 3);
    setup.selectOrClose(d, tab < std::size(kTabs) ? kTabs[tab] : nullptr);
    setup.reply(text);
    if (!d->isDisposed()) checkPages(*d);
    act(d, (data[0] / 12) % 4);
    if (!d->isDisposed()) checkPages(*d);
    setup.driver.turns(2, 16);
    ui::alertdialogmanager::cancel();

    // The next answers (a tap may have closed the window: the recharge jump).
    d = setup.shown();
    setup.reply("0+17+4+30");
    fuzzsupport::check(d->m_cells.size() == 3);
    d->m_cells.at("17")->m_cBtn->onClick();
    setup.reply("17+0+1+1-8552=1=0-7001=1=0+2-8553=1=0-7002=1=0+des");
    const auto list = d->getListBox(YunFestivalDialog::FESTIVAL_LIST);
    fuzzsupport::check(list->comCount() == 2);
    d->m_cells.at("4")->m_cBtn->onClick();
    setup.reply("6+1+7001=1=0-7002=1=0-7003=1=0");
    // The awards are drawn once per window: three with their covers unless drawn before.
    fuzzsupport::check(d->m_OverGiftState == 1 && d->m_bOverGiftInited &&
                       !d->getButton(YunFestivalDialog::OVERGIFT_BTN)->touchable());
    d->m_cells.at("30")->m_cBtn->onClick();
    setup.reply("30+1-1+2-0+1-5-8552=5=0-7001=1=0+2-1-8553=1=0-7002=1=0+des");
    fuzzsupport::check(d->m_resExchangeCells.size() == 2 && d->m_resExchangeCells.at("1")->m_cBtn->touchable());
    checkPages(*d);
    // The calls sent are not kept.
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return 0;
}
