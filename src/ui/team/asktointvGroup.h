// The prompt for one team request. Only what the main screen's alert icon hands it is here so
// far: the other player's name and the kind (0 an application to the player's team, 1 an
// invitation into another's); its layout and its answer join with the team windows.
#pragma once

#include <string>

#include "component/SingletonDialog.h"

namespace ui::team {

class asktointvGroup : public component::SingletonDialog<asktointvGroup> {
public:
    asktointvGroup() : SingletonDialog("asktointvGroup") {}
    void showInfo(const std::string& name, int kind) {
        m_strName = name;
        m_nKind = kind;
    }
    std::string m_strName;
    int m_nKind = -1;
};

}  // namespace ui::team
