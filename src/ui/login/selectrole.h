// The role-selection screen. Only what the session layer uses so far is here: the role list,
// the chosen role and the enter action, which sends the role selection. The screen's rows and
// hero pictures join with the login screens.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "StructDefines/stSelectPlayerInfo.h"
#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace ui::login {

class selectrole : public component::SingletonDialog<selectrole> {
public:
    selectrole() : SingletonDialog("selectrole") {}

    // The account's roles by the index the server gave.
    std::map<int, std::shared_ptr<StructDefines::stSelectPlayerInfo>> Players;
    // The chosen role's index (sent as nselectidx) and name; an empty name means none chosen.
    int m_nSelectID = -1;
    std::string m_strSelectName;

    // Empties the role list.
    void clearUser();
    // Keeps a copy of the record as entry nIdx.
    void pushUser(const std::shared_ptr<StructDefines::stSelectPlayerInfo>& info, int nIdx);
    // Chooses entry `index`, as a touch on its row would; an index without a role changes
    // nothing.
    void setSelect(int index);
    // The enter button: without a chosen role the role creation opens; otherwise the role
    // selection (0x0107) is sent for the chosen role.
    void onEnter(rt::Event* e = nullptr);
    void EnterGame() { onEnter(nullptr); }
    // The back button: the game-server socket closes, the login screen returns and this screen
    // slides out to the right.
    void onBack(rt::Event* e = nullptr);

};

}  // namespace ui::login
