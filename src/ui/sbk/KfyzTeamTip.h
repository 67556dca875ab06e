// The battle-team invitation window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include <string>

#include "component/SingletonDialog.h"

namespace ui::sbk {

class KfyzTeamTip : public component::SingletonDialog<KfyzTeamTip> {
public:
    KfyzTeamTip() : SingletonDialog("KfyzTeamTip") {}
    // The inviter and the team (kept until the window's layout shows them).
    void setInfo(const std::string& friendName, const std::string& teamName) {
        m_friendName = friendName;
        m_teamName = teamName;
    }
    std::string m_friendName;
    std::string m_teamName;
};

}  // namespace ui::sbk
