// One row of the bag's portable shop: a copy of the row template (panel 27 of the layout "bag")
// showing one good: its item cell in panel 28, its name in label 29 (in the item's name colour),
// its price in label 32, and the buy button 30, which asks the shop script to buy one.
#pragma once

#include <memory>

#include "component/K3Panel.h"
#include "ui/item/itembox.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component
namespace rt {
class Event;
}

namespace ui {

class shoppanel : public component::K3Panel {
public:
    static constexpr int kItemPanel = 28;
    static constexpr int kNameLabel = 29;
    static constexpr int kBuyBtn = 30;
    static constexpr int kPriceLabel = 32;

    explicit shoppanel(const std::shared_ptr<component::K3Component>& templatePanel = nullptr);

    // Shows the good of that base id (a row of the item table).
    void setItemID(int id);
    int itemID() const { return m_cItemID; }
    const std::shared_ptr<item::itembox>& cell() const { return m_cItem; }
    const std::shared_ptr<component::K3Button>& buyButton() const { return m_cBtn; }
    void dispose() override;

private:
    void __onCLICK(rt::Event& e);

    std::shared_ptr<item::itembox> m_cItem;
    std::shared_ptr<component::K3Label> m_cNameLabel;
    std::shared_ptr<component::K3Label> m_cMoneyLabel;
    std::shared_ptr<component::K3Button> m_cBtn;
    int m_cItemID = 0;
};

}  // namespace ui
