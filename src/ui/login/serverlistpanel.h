// A server of the login screen's server grid: a copy of the row template (panel 52) with its
// picture (panel 53) and label (54). A tap raises "select" (not bubbling) with the row's server,
// except for a server that cannot be entered (status 111 or 112).
#pragma once

#include <memory>

#include "component/K3Panel.h"
#include "rt/Event.h"

namespace component {
class K3Label;
}

namespace ui::login {

class serverlistpanel : public component::K3Panel {
public:
    static constexpr const char* kSelect = "select";

    explicit serverlistpanel(const std::shared_ptr<component::K3Component>& tpl = nullptr);

    std::shared_ptr<component::K3Panel> pointP;
    std::shared_ptr<component::K3Label> label;

    void locationXY(int x, int y) { setPosition(x, y); }
    std::shared_ptr<component::K3Component> newInstance() const override;

private:
    void onSelect(rt::Event& e);
};

}  // namespace ui::login
