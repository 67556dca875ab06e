// The boss challenge window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::bossChallenge {

class bossChallengeDialog : public component::SingletonDialog<bossChallengeDialog> {
public:
    bossChallengeDialog() : SingletonDialog("bossChallengeDialog") {}
    // Turns the window to its private-boss page.
    void setprivatepage() { privatePage = true; }
    bool privatePage = false;
    // Opens the window on its private-boss page (tab button 8), dropping a pending world-boss
    // request. Until the window's tabs join, the pressed tab button is recorded.
    static void intoPrivate() {
        worldBossRequest = false;
        auto d = getme();
        d->setVisible(true);
        d->pressedTabButton = 8;
        d->setprivatepage();
    }
    static inline bool worldBossRequest = false;
    int pressedTabButton = 0;
};

}  // namespace ui::bossChallenge
