// The boss challenge window (layout "ui_bossChallengedialog"): the world bosses, live and timed,
// and the private bosses with the chosen boss's figure, level and drops, the places a world
// boss spawns at, and three shop goods. Its rows are bossChallengeCell (bosses), bossgotocell
// (places) and bossChallengeBuyitemcell (goods).
#pragma once

#include "component/SingletonDialog.h"

namespace ui::bossChallenge {

class bossChallengeDialog : public component::SingletonDialog<bossChallengeDialog> {
public:
    bossChallengeDialog() : SingletonDialog("ui_bossChallengedialog", kFromLayout) {}
    // Turns the window to its private-boss page.
    void setprivatepage() { privatePage = true; }
    bool privatePage = false;

    // The map of the chosen world boss; the place rows compare it with the player's map.
    int curTmpMapid = 0;
};

}  // namespace ui::bossChallenge
