// Server answers to the merged-server window (layout "mergeSer" of the sample world, the kit's
// act rows) through the bridge's dispatcher ("opendialog`YunMergeSerDialog`<answer>").
//
// Input: byte 0 picks the answer number put before the text by its value modulo 10 (the list 0,
// the siege 3, the shop 4, the purchase 5, the charge gift 6, the time 98, the dots 99, an answer
// without a page (7), one of a number far off (12345) or none) and the act selected before it by
// its value / 10 modulo 9 (2 to 9; 1 closes the window first, so the answer meets no window). The
// rest is the answer's text after its "+".
// Checks: only the runtime's errors come out; the act list, the charge gift's items, the shop's
// cells and the siege's rewards stay within 256; then the next answers are handled as ever in the
// window as opened (a list of three acts with 5 selected, the purchase's states, the charge gift's three
// items centred, the shop's two cells and the siege's two rewards).
//
// Seeds (fuzz/seeds/fuzz_mergeser/) are readable: the byte, then the text.
#include <cstdint>
#include <memory>
#include <string>

#include "ActWindowSession.h"
#include "WindowSchedule.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "starling/utils/HashMap.h"
#include "ui/active/YunMergeSerDialog.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::active::YunMergeSerDialog;

struct Session : fuzzsupport::ActWindowSession<YunMergeSerDialog> {
    Session() : ActWindowSession("YunMergeSerDialog", "mergeSer", "clientdb_yunMergeSer_tbl", mydb_gamecfg::mydb_yunMergeSer_map, 8) {}
};

const char* const kAnswers[] = {"0+", "3+", "4+", "5+", "6+", "98+", "99+", "7+", "12345+", ""};

void checkSizes(const YunMergeSerDialog& d) {
    fuzzsupport::check(d.m_cells.size() <= 256);
    fuzzsupport::check(d.m_chargeGiftItems.size() <= 256);
    fuzzsupport::check(d.m_shopCells.size() <= 256);
    fuzzsupport::check(d.m_sbkAwards.size() <= 256);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session setup;
    if (size < 1) return 0;
    const std::string text = fuzzsupport::answerOf(kAnswers, data, size);
    const int act = (data[0] / std::size(kAnswers)) % 9 + 1;
    YunMergeSerDialog::clearCaches();
    auto d = setup.opened();
    setup.reply("0+2+3+4+5+6+7+8+9");
    if (act >= 2)
        d->m_cells.at(std::to_string(act))->m_cBtn->onClick();
    else
        d->Close();
    setup.reply(text);
    if (!d->isDisposed()) checkSizes(*d);
    setup.driver.turns(2, 16);

    // The next answers, in the window kept open or a new one.
    YunMergeSerDialog::clearCaches();
    d = setup.opened();
    setup.reply("0+5+6+4");
    fuzzsupport::check(d->m_cells.size() == 3 && d->m_cCurCell && d->m_cCurCell->getId() == "5");
    setup.reply("5+1=0+2=2");
    fuzzsupport::check(d->getButton(47)->touchable() && !d->getButton(50)->touchable());
    setup.reply("6+2+0+7001=1=0-7002=1=0-7003=1=0");
    fuzzsupport::check(d->m_chargeGiftItems.size() == 3 && d->getPanel(53)->width() == 290);
    setup.reply("4+0+60+1=0+k1-7001=1=0+k2-7002=1=0+k1-1=10+k2-1=20+d");
    fuzzsupport::check(d->m_shopCells.size() == 2 && d->m_shopCells[1]->x() == 320);
    setup.reply("3+2+7001=1=0-7002=1=0+a+b");
    fuzzsupport::check(d->m_sbkAwards.size() == 2 && !d->getButton(29)->touchable());
    checkSizes(*d);
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return 0;
}
