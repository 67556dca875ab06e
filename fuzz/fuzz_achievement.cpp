// Server replies to the martial soul page of the character panel and to the achievements window
// (layouts "hero" and "achievementdialog" of the sample world).
//
// Input: byte 0 picks the case (mod 3), the rest is its text:
//   0  a reply after the martial soul tab's selection (replies 21 to 26 and 99 reach the page)
//   1  a reply to the achievements window on its category page
//   2  a reply to the achievements window after its title page was selected
// Checks: only the runtime's errors come out; the next replies are handled as ever (a martial
// soul marker reply shows the attack soul's mark, the window's reply 5 shows its upgrade dot and
// a title reply its points "5/10").
#include <stdlib.h>

#include <cstdint>
#include <memory>
#include <string>

#include "HeroPanelSession.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "rt/Error.h"
#include "ui/achievement/achievementdialog.h"
#include "ui/character/characterDialog.h"
#include "ui/character/wuhunpanel.h"

namespace {

using ui::achievement::achievementdialog;
using ui::character::characterDialog;

void check(bool ok) {
    if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::HeroPanelSession setup({"hero", "achievementdialog"});
    if (size < 1) return 0;
    const int mode = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (mode == 0) {
            auto d = characterDialog::getme();
            check(d->laidOut());
            d->setTabSelect(5);
            d->OnScriptMsg({text});
        } else {
            auto w = achievementdialog::getme();
            if (mode == 2) w->getTab(achievementdialog::kTab)->setSelectIndex(1);
            w->OnScriptMsg({text});
        }
    } catch (const rt::Error&) {
        // The runtime's errors are the only ones allowed out.
    }
    // The next replies are handled as ever.
    auto d = characterDialog::getme();
    d->setTabSelect(5);
    d->OnScriptMsg({"99+13"});
    check(d->m_cWuhunpanel && d->m_cWuhunpanel->up_gongji);
    auto w = achievementdialog::getme();
    w->OnScriptMsg({"5+7"});
    check(w->getPanel(achievementdialog::kUpgradeDot)->visible());
    w->getTab(achievementdialog::kTab)->setSelectIndex(1);
    w->OnScriptMsg({"2+0+0+0+10+5+0"});
    check(w->getLabel(achievementdialog::kProgressLabel)->text() == "5/10");
    return 0;
}
