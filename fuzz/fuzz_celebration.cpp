// Server answers to the opening-celebration window (layout "celebration" of the sample world,
// the kit's act rows) through the bridge's dispatcher ("opendialog`YunCelebrationDialog`<answer>").
//
// Input: byte 0 picks the answer number put before the text by its value modulo 10 (the list 0,
// the charge 1, the dots 99, the acts 2 to 6, an act the table lacks (7), or none) and the act
// selected before it by its value / 10 modulo 8 (1 to 6; 6 and 7 close the window first, so the
// answer meets no window); a byte 0 of 0x80 or more gives the selected act's first row a press
// first, so the answer follows a claim. The rest is the answer's text after its "+".
// Checks: only the runtime's errors come out; no act holds more than 256 rows and the reward view
// holds only the selected act's rows; then the next answers are handled as ever in the window as opened (a list of two
// acts with 2 selected, its two rewards with the second claimable, the claim's states-only
// answer stamping it, and act 1's count-down).
//
// Seeds (fuzz/seeds/fuzz_celebration/) are readable: the byte, then the text.
#include <cstdint>
#include <memory>
#include <string>

#include "ActWindowSession.h"
#include "WindowSchedule.h"
#include "component/K3Button.h"
#include "component/K3TouchSheet.h"
#include "mydb_gamecfg.h"
#include "starling/utils/HashMap.h"
#include "ui/active/YunCelebrationDialog.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::active::YunCbGeneralCell;
using ui::active::YunCelebrationDialog;

struct Session : fuzzsupport::ActWindowSession<YunCelebrationDialog> {
    Session() : ActWindowSession("YunCelebrationDialog", "celebration", "clientdb_yunCelebration", mydb_gamecfg::mydb_yunCelebration_map, 6) {}
};

const char* const kAnswers[] = {"0+", "1+", "99+", "2+", "3+", "4+", "5+", "6+", "7+", ""};

void checkRows(const YunCelebrationDialog& d) {
    fuzzsupport::check(d.m_cells.size() <= 256);
    for (const auto& [act, rows] : d.m_generalArrayCells) fuzzsupport::check(rows.size() <= 256);
    const auto sheet = d.getTouchSheet(YunCelebrationDialog::kRewardSheet);
    const std::string shownAct = d.m_cCurCell ? d.m_cCurCell->getId() : "";
    const auto mine = d.m_generalArrayCells.find(shownAct);
    for (int i = 0; sheet && i < sheet->getContentNumChild(); ++i) {
        const auto r = std::dynamic_pointer_cast<YunCbGeneralCell>(sheet->getContentChild(i));
        if (!r) continue;
        fuzzsupport::check(mine != d.m_generalArrayCells.end() &&
                           std::find(mine->second.begin(), mine->second.end(), r) != mine->second.end());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session setup;
    if (size < 1) return 0;
    const std::string text = fuzzsupport::answerOf(kAnswers, data, size);
    const int act = (data[0] / std::size(kAnswers)) % 8 + 1;
    YunCelebrationDialog::m_generalData.clear();
    auto d = setup.opened();
    setup.reply("0+2+1+3+4+5+6");
    setup.reply("2+1+0+a=0+b=0+t&b+a-lq-1-x-7001=1=0+b-gm-2-y-7002=1=0");
    if (act <= 6) {
        d->m_cells.at(std::to_string(act))->m_cBtn->onClick();
        if (data[0] >= 0x80)
            if (const auto rows = d->m_generalArrayCells.find(d->m_cCurCell->getId()); rows != d->m_generalArrayCells.end())
                rows->second.front()->m_cBtn->onClick();
    } else {
        d->Close();
    }
    setup.reply(text);
    if (!d->isDisposed()) checkRows(*d);
    setup.driver.turns(2, 16);

    // The next answers, in the window kept open or a new one.
    YunCelebrationDialog::m_generalData.clear();
    d = setup.opened();
    setup.reply("0+2+1");
    fuzzsupport::check(d->m_cells.size() == 2 && d->m_cCurCell && d->m_cCurCell->getId() == "2");
    setup.reply("2+1+0+a=1+b=0+t&b+a-lq-1-x-7001=1=0+b-gm-2-y-7002=1=0");
    const auto rows = d->m_generalArrayCells.at("2");
    fuzzsupport::check(rows.size() == 2 && rows[1]->getState() == 0);
    rows[1]->m_cBtn->onClick();
    setup.reply("2+1+0+b=1");
    fuzzsupport::check(rows[1]->getState() == 1 && rows[1]->m_cgotPanel->visible());
    d->m_cells.at("1")->m_cBtn->onClick();
    setup.reply("1+100");
    fuzzsupport::check(d->m_residueTime == 100);
    checkRows(*d);
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return 0;
}
