// A task row of the achievements window: a copy of the template panel 121 with the task's name
// (label 24), points (26) and money (29), its picture "icon_<n>" in panel 23 and one of the
// claim button 89, the not-reached mark 124 or the reached mark 123. The claim asks the server
// for the task's reward; the answer lists the category again.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui::achievement {

class achievementParamCell : public component::K3Panel {
public:
    achievementParamCell() = default;

    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    std::shared_ptr<component::K3Component> newInstance() const override {
        return std::make_shared<achievementParamCell>();
    }

    // str: "<name>%<task id>&<points>&<money>&<icon number>".
    void setInfo(const std::string& str);
    // type "1" the claim button, "2" the not-reached mark, "3" the reached mark, else none.
    void setshowtypes(const std::string& _idstr, const std::string& type);

    std::shared_ptr<component::K3Label> m_cName, m_cIntegral, m_cMoney, m_cReach, m_cNotReach;
    std::shared_ptr<component::K3Button> m_cGetBtn;
    std::shared_ptr<component::K3Panel> m_cIcon;
    std::string idstr;

private:
    void ongetrewards(rt::Event& e);
};

}  // namespace ui::achievement
