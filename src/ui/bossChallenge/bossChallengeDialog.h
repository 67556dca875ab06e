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
};

}  // namespace ui::bossChallenge
