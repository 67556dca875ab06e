// One short-cut row on the skill page's wheel: a slot made from the set face's template (panel
// 183) that shows a skill's or an item's picture and, when lit, takes the page's pick.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace component {
class K3Label;
}
namespace starling::display {
class Image;
}
namespace StructDefines {
class stItemBase;
}

namespace ui::character {

class SkillSetSlot : public component::K3Panel {
public:
    // Made from the set face's slot template (panel 183) as slot n (1 to 8).
    static std::shared_ptr<SkillSetSlot> make(const std::shared_ptr<component::K3Component>& tpl, int n);

    double radiusX() const { return m_nRadiusX; }
    double radiusY() const { return m_nRadiusY; }
    // "skill_<id>" or "item_<id>".
    std::string getSkillId() const { return m_nSkillType + "_" + std::to_string(m_nSkillID); }
    // Shows the key's skill or item (another type: nothing), sending nothing.
    void setInfo(const std::string& key);
    void setTouchHandler(std::function<void(SkillSetSlot&)> f) { m_fTouchHandler = std::move(f); }
    void setHighlight(bool b);
    // Shows the key and asks the server to set the row.
    void setAddshort(const std::string& key);
    // Asks the server to delete the row's short-cut (what the slot holds), then empties the slot.
    void setDelshort();
    // Empties the slot without a request.
    void clearShown();

    std::shared_ptr<component::K3Panel> skillpanel;
    std::shared_ptr<component::K3Label> indexLabel;
    int m_nIndex = 1;
    int m_nSkillID = 0;
    std::string m_nSkillType = "skill";
    std::shared_ptr<StructDefines::stItemBase> m_cItem;
    std::shared_ptr<starling::display::Image> m_cItemIcon;
    double m_nRadiusX = 0;
    double m_nRadiusY = 0;
    bool m_bIsHigh = false;
    int cur_iconid = -100;

private:
    void __onTouch(rt::Event& e);
    std::function<void(SkillSetSlot&)> m_fTouchHandler;
};

}  // namespace ui::character
