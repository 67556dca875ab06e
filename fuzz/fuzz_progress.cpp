// Server replies to the character panel's progression pages (layout "hero" of the sample world):
// the inner power, rebirth and reincarnation pages, each made by its tab's selection.
//
// Input: byte 0 picks the case (mod 4), the rest is its text:
//   0  a reply after the inner power tab's selection (replies 3 and 33 reach the page)
//   1  a reply after the rebirth tab's selection (5, 6, 7)
//   2  a reply after the reincarnation tab's selection (8, 9)
//   3  byte 1 bit 0 asks for the filling answer; then the reply, a press of the upgrade button
//      and up to (byte 1 / 2) frames of the page's fill
// Checks: only the runtime's errors come out; the next replies are handled as ever (an inner
// power answer shown at once reads "400/1000", whatever fill is running, a rebirth answer with as many points as the cost
// colours them 0xFFCC00, a reincarnation answer shows its level).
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
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3UIManager.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "ui/character/characterDialog.h"

namespace {

using ui::character::characterDialog;

void check(bool ok) {
    if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::HeroPanelSession setup;
    if (size < 1) return 0;
    const int mode = data[0] % 4;
    try {
        auto d = characterDialog::getme();
        check(d->laidOut());
        if (mode < 3) {
            d->setTabSelect(2 + mode);
            d->OnScriptMsg({std::string(reinterpret_cast<const char*>(data + 1), size - 1)});
        } else if (size >= 2) {
            d->setTabSelect(2);
            const auto page = d->m_cNeigong;
            check(page != nullptr);
            page->m_boIsUp = (data[1] & 1) != 0;
            d->OnScriptMsg({std::string(reinterpret_cast<const char*>(data + 2), size - 2)});
            page->__onClick();
            // No stage here: the page's frames are dispatched to its layout panel.
            for (int i = 0; i < data[1] / 2 && page->animating(); ++i)
                page->templte->dispatchEventWith(starling::events::Event::ENTER_FRAME);
        }
    } catch (const rt::Error&) {
        // The runtime's errors are the only ones allowed out.
    }
    // The next replies are handled as ever.
    auto d = characterDialog::getme();
    d->setTabSelect(2);
    // The tab may be selected already, so its selection's reset is made here.
    if (d->m_cNeigong) d->m_cNeigong->isUpdataNull();
    d->OnScriptMsg({"3+5+x=1500+1000+400+320+10"});
    check(d->m_cNeigong && d->m_cNeigong->m_cExpLebl && d->m_cNeigong->m_cExpLebl->text() == "400/1000");
    d->setTabSelect(3);
    d->OnScriptMsg({"5+1+1=5+0+100+100"});
    check(d->m_cRevive && d->m_cRevive->m_cyyxwlabel && d->m_cRevive->m_cyyxwlabel->textColor() == 0xFFCC00);
    d->setTabSelect(4);
    d->OnScriptMsg({"8+1+1+50+85+7"});
    check(d->m_cLunhuipanel && d->m_cLunhuipanel->cur_level && d->m_cLunhuipanel->cur_level->text() == "85");
    return 0;
}
