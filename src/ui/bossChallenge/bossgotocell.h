// A place row of the boss challenge window: one place where the chosen world boss spawns. When
// the row may be used, a tap walks the player there (unless already on the window's target
// map) and closes the window.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui::bossChallenge {

class bossgotocell : public component::K3Panel {
public:
    explicit bossgotocell(const std::shared_ptr<component::K3Component>& tpl);

    void settext(const std::string& name);
    void setdata(const std::string& command);
    // canGo: the row walks to the place; it then says so after the name.
    void setbtnshow(bool canGo);
    void onclicck(rt::Event& e);

    bool m_isCanTrans = true;
    std::string m_sBossName;
    std::string gotoboss;
    std::shared_ptr<component::K3Button> m_cBtn;
    std::shared_ptr<component::K3Label> m_cName;
};

}  // namespace ui::bossChallenge
