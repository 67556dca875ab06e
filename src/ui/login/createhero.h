// The role-creation screen. Only what the login flow uses so far is here: its preparation and
// visibility. Creating a role joins with the login screens.
#pragma once

#include <memory>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace ui::login {

class createhero : public component::SingletonDialog<createhero> {
public:
    createhero() : SingletonDialog("createhero") {}

    // Prepares the screen for a new role.
    void initSelect() {}
    // The back button: this screen slides out; without roles the login screen returns (the
    // socket closed), else the role selection slides in (shown unless reconnecting).
    void onBack(rt::Event* e = nullptr);

};

}  // namespace ui::login
