// A title row of the achievements window's title page: a copy of the template panel 80 (its shop
// parts hidden) with the title's icon item, its name in the item's name colour and the reached
// mark, label 129.
#pragma once

#include <memory>

#include "component/K3Panel.h"
#include "rt/Value.h"

namespace component {
class K3Label;
}
namespace ui::item {
class itembox;
}

namespace ui::achievement {

class achievementItemscell : public component::K3Panel {
public:
    achievementItemscell() = default;

    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    std::shared_ptr<component::K3Component> newInstance() const override {
        return std::make_shared<achievementItemscell>();
    }

    // obj: a row of the title table (name, icon); hasget: the title is reached.
    void setInfo(const rt::Value& obj, bool hasget);
    void dispose() override;

    std::shared_ptr<component::K3Label> m_cGotLabel;
    rt::Value cur_obj = rt::Value::null();
    std::shared_ptr<item::itembox> icon;
};

}  // namespace ui::achievement
