// A skill icon of the short-cut picker (key "skill_<id>"), made from template 357.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace ui::character {

class skill_itemCell : public component::K3Panel {
public:
    static std::shared_ptr<skill_itemCell> make(const std::shared_ptr<component::K3Component>& tpl);

    void setSkillMsg(int id, int trainlvl, int level);
    void setSelected(bool b);
    void setToucHander(std::function<void(skill_itemCell&)> f) { m_fTouchHandler = std::move(f); }
    std::string getSkillId() const { return "skill_" + std::to_string(skillid); }
    int getSkillLv() const { return skillLV; }

    std::shared_ptr<component::K3Panel> imagep;
    std::shared_ptr<component::K3Panel> m_cNormal;
    int skillid = 0;
    int Trainlvl = 0;
    int skillLV = 0;
    bool m_bIsSelected = false;

private:
    // The "triggered" handler: it takes a pointer, so that it never stands in for the component's
    // own touch handling, which turns a tap into "triggered".
    void onTouch(rt::Event* e = nullptr);
    std::function<void(skill_itemCell&)> m_fTouchHandler;
};

}  // namespace ui::character
