// The battle-team list and creation window. Only what the battle hall asks of it is here so far:
// it is opened when the player has no battle team and closed when the hall shows the player's
// team; its lists and the creation join with its feature.
#pragma once

#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace ui::sbk {

class KfyzTeamDialog : public component::SingletonDialog<KfyzTeamDialog> {
public:
    KfyzTeamDialog() : SingletonDialog("KfyzTeamDialog") {}
    void onClose() override {
        m_calls.push_back("onClose");
        Close();
    }
    // What was asked of the window, oldest first.
    std::vector<std::string> m_calls;
};

}  // namespace ui::sbk
