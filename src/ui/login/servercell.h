// A range tab of the login screen's server list page: a copy of the last-server row (panel 28)
// whose label 30 reads "<s + 1>-<e>"; a tap calls back with the range.
#pragma once

#include <functional>
#include <memory>

#include "component/K3Panel.h"
#include "rt/Event.h"

namespace ui::login {

class servercell : public component::K3Panel {
public:
    explicit servercell(const std::shared_ptr<component::K3Component>& tpl = nullptr);

    std::function<void(int, int)> callback;
    int s = 0;
    int e = 0;

    void setinfo(int _s, int _e, std::function<void(int, int)> handle);
    std::shared_ptr<component::K3Component> newInstance() const override;

private:
    void ontr(rt::Event& ev);
};

}  // namespace ui::login
