// A recipe cell of the demon ornament window's grid: a copy of the recipe cell template with the
// recipe's item icon in panel 13 and its name in label 14 (in the item's name colour). A tap
// shows the recipe's detail when the recipe has a row for the player's job. The window reuses
// its cells, so setinfo may run many times: the icon is made once and shows each new item.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"

namespace component {
class K3Label;
}
namespace ui::item {
class itembox;
}

namespace ui::moshi {

class MoshiCell2 : public component::K3Panel {
public:
    explicit MoshiCell2(const std::shared_ptr<component::K3Component>& tpl = nullptr);

    // id: the recipe id, which is also the icon's item id.
    void setinfo(const std::string& id);
    void onDown(rt::Event& e);
    std::shared_ptr<component::K3Component> newInstance() const override;

    std::shared_ptr<component::K3Label> m_lab;
    std::shared_ptr<component::K3Panel> m_pan;
    std::shared_ptr<item::itembox> item;
    std::string ClickID;
};

}  // namespace ui::moshi
