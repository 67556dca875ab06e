// The role-creation screen. Only what the login flow uses so far is here: its preparation and
// visibility. Creating a role joins with the login screens.
#pragma once

#include <memory>

#include "component/SingletonDialog.h"

namespace ui::login {

class createhero : public component::SingletonDialog<createhero> {
public:
    createhero() : SingletonDialog("createhero") {}

    // Prepares the screen for a new role.
    void initSelect() {}

};

}  // namespace ui::login
