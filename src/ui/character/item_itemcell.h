// A quick-use item of the short-cut picker (key "item_<id>"), made from template 361: an item
// cell without tooltip showing the bag's count.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace ui::item {
class itembox;
}

namespace ui::character {

class item_itemcell : public component::K3Panel {
public:
    static std::shared_ptr<item_itemcell> make(const std::shared_ptr<component::K3Component>& tpl);

    void setSkillMsg(int id, int count, int level);
    void setCount(int n);
    void setSelected(bool b);
    void setToucHander(std::function<void(item_itemcell&)> f) { m_fTouchHandler = std::move(f); }
    std::string getSkillId() const { return "item_" + std::to_string(skillid); }
    int getSkillLv() const { return skillLV; }

    std::shared_ptr<component::K3Panel> imagep;
    std::shared_ptr<component::K3Panel> m_cNormal;
    std::shared_ptr<item::itembox> ibx;
    int skillid = 0;
    int skillLV = 0;
    bool m_bIsSelected = false;

private:
    // The "triggered" handler: it takes a pointer, so that it never stands in for the component's
    // own touch handling, which turns a tap into "triggered".
    void onTouch(rt::Event* e = nullptr);
    std::function<void(item_itemcell&)> m_fTouchHandler;
};

}  // namespace ui::character
