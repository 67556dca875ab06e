// Server replies through the character panel (layout "hero" of the sample world): the strengthen
// parts, the tab markers, the martial soul replies it holds for a page not made yet, and replies
// of pages not made yet; and short-cut keys shown on the skill page's wheel.
//
// Input: byte 0 picks the case (mod 2), the rest is its text:
//   0  a reply to the panel (element 0 of OnScriptMsg)
//   1  a short-cut key shown on the wheel's row (byte 1 mod 10, rows 8 and 9 beyond the wheel),
//      then that row put back from the confirmed rows
// Checks: only the runtime's errors come out; the panel never holds more than one reply per
// number; the next reply is handled as ever ("1+0=5" sets part 0 to level 5, "2+3=4+p" stores
// part 3 at level 4), and an empty confirmed row leaves its slot empty.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "HeroPanelSession.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "component/K3UIManager.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "ui/character/characterDialog.h"
#include "ui/character/skillPanel.h"
#include "ui/strengthensystem/strengthenproperty.h"
#include "ui/strengthensystem/strengthstruct.h"

namespace {

using ui::character::characterDialog;

void check(bool ok) {
    if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::HeroPanelSession setup;
    if (size < 1) return 0;
    const int mode = data[0] % 2;
    try {
        auto d = characterDialog::getme();
        check(d->laidOut());
        if (mode == 0) {
            const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
            d->OnScriptMsg({text});
            check(d->MsgBuff.size() <= 3);
        } else if (size >= 2) {
            const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
            d->setTabSelect(1);
            const auto page = d->getSkillPanel();
            check(page && page->m_skillSlots.size() == 8);
            const int row = data[1] % 10;
            page->freshSlot(row, text);
            page->redrawSlot(row);
            if (row < 8) check(page->m_skillSlots[static_cast<size_t>(row)]->m_nSkillID == 0);
        }
    } catch (const rt::Error&) {
        // The runtime's errors are the only ones allowed out.
    }
    // The next replies are handled as ever.
    auto d = characterDialog::getme();
    d->OnScriptMsg({"1+0=5"});
    d->OnScriptMsg({"2+3=4+p"});
    using ui::strengthensystem::strengthenproperty;
    using ui::strengthensystem::strengthstruct;
    const auto part = characterDialog::m_cStrengthLvHm->get(0).instanceAs<strengthstruct>();
    check(part && part->Strengthlevel == 5);
    const auto prop = characterDialog::m_cNowStrengHashmap->get(3).instanceAs<strengthenproperty>();
    check(prop && prop->level == 4 && prop->prop == "p");
    return 0;
}
