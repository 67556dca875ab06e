// A row of the skill page's list: the skill's icon, name, level, training bar and, below the
// opening level, a lock with that level. Made from the page's row template (panel 249).
#pragma once

#include <functional>
#include <memory>

#include "component/K3Panel.h"

namespace component {
class K3Label;
class K3ProgressBar;
}  // namespace component
namespace magicsystem {
class stMagicBase;
}

namespace ui::character {

class SkillCell : public component::K3Panel {
public:
    static std::shared_ptr<SkillCell> make(const std::shared_ptr<component::K3Component>& tpl);

    void setSkillMsg(const std::shared_ptr<magicsystem::stMagicBase>& row);
    // Shows the lock below the opening level; true when open.
    bool isOpen(int level);
    void setTrain(int exp);
    void setSelected(bool b);
    void setXY(double x, double y) { setPosition(x, y); }
    void setToucHander(std::function<void(SkillCell&)> f) { m_fTouchHandler = std::move(f); }
    int getSkillId() const { return skillid; }
    int getSkillLv() const { return skillLV; }

    std::shared_ptr<component::K3Panel> imagep;
    std::shared_ptr<component::K3Label> namelabel;
    std::shared_ptr<component::K3Label> lvlabel;
    std::shared_ptr<component::K3ProgressBar> expbar;
    std::shared_ptr<component::K3Panel> m_cOpenPanel;
    std::shared_ptr<component::K3Label> m_cOpenLabel;
    std::shared_ptr<component::K3Panel> m_cNormal;
    std::shared_ptr<component::K3Panel> m_cSel;
    std::shared_ptr<component::K3Label> m_cProgLabel;
    int Trainlvl = 0;
    int skillid = 0;
    int skillLV = 0;
    bool m_bIsSelected = false;

private:
    // The "triggered" handler: it takes a pointer, so that it never stands in for the component's
    // own touch handling, which turns a tap into "triggered".
    void onTouch(rt::Event* e = nullptr);
    std::function<void(SkillCell&)> m_fTouchHandler;
};

}  // namespace ui::character
