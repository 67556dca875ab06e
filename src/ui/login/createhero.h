// The role-creation screen. Only what the login flow uses so far is here: its preparation and
// visibility. Creating a role joins with the login screens.
#pragma once

#include <memory>

#include "component/K3Dialog.h"

namespace ui::login {

class createhero : public component::K3Dialog {
public:
    createhero() : K3Dialog("createhero") {}
    std::string className() const override { return "ui.login::createhero"; }

    static std::shared_ptr<createhero> getme();
    static std::shared_ptr<createhero> instance();

    // Prepares the screen for a new role.
    void initSelect() {}

protected:
    void onClose() override;
};

}  // namespace ui::login
