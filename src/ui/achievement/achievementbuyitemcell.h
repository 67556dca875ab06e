// A shop row of the achievements window's drawer: a copy of the template panel 80 with the
// catalogue item's cell, name, price and currency picture (panel 83, 98, 84 or 99 for cost kinds
// 1 to 4); buy asks the server's scripts for it (kinds 2 and 3 only).
#pragma once

#include <memory>

#include "component/K3Panel.h"
#include "rt/Value.h"

namespace ui::item {
class itembox;
}

namespace ui::achievement {

class achievementbuyitemcell : public component::K3Panel {
public:
    achievementbuyitemcell() = default;

    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    std::shared_ptr<component::K3Component> newInstance() const override {
        return std::make_shared<achievementbuyitemcell>();
    }

    // obj: a catalogue entry (dwItemid, btCostType, dwPrices).
    void setInfo(const rt::Value& obj);
    void dispose() override;

    rt::Value data = rt::Value::null();
    std::shared_ptr<item::itembox> m_cItem;

private:
    void onBuyItem(rt::Event& e);
};

}  // namespace ui::achievement
