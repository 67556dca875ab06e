// One cell of the shop's grid, a copy of the layout's template panel 39: the item's name in its
// quality colour (label 40), the item cell with the pieces of one unit (in panel 41), the
// currency picture (panel 42), the unit price (label 43) and the buy button (44), which opens the
// shop's buy panel for the entry.
#pragma once

#include <memory>
#include <string>

#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/Value.h"
#include "ui/item/itembox.h"

namespace ui::mall {

class mallitemcell : public component::K3Panel {
public:
    static constexpr int kNameLabel = 40;
    static constexpr int kItemPanel = 41;
    static constexpr int kCurrencyPanel = 42;
    static constexpr int kPriceLabel = 43;
    static constexpr int kBuyBtn = 44;
    // The item cell's background in the shop.
    static constexpr const char* kItemBg = "shop_tex_h";

    mallitemcell() = default;
    // A cell made from the template panel.
    static std::shared_ptr<mallitemcell> make(const std::shared_ptr<component::K3Component>& tpl);

    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<mallitemcell>(); }

    // Shows a catalogue entry (an object with dwItemid, dwPrices, btType, btCostType, nMinCount).
    // Without an item row for the id the name label stays as it was.
    void setInfo(const rt::Value& row);
    // Back to the template's look: no entry, no item cell, the template's texts.
    void blank();
    void onBuyItem(rt::Event& e);
    void dispose() override;

    // The entry shown (null when blank).
    rt::Value data = rt::Value::null();
    std::shared_ptr<component::K3Label> m_cName;
    std::shared_ptr<component::K3Label> m_cPrice;
    std::shared_ptr<component::K3Panel> m_cItemPanel;
    std::shared_ptr<component::K3Panel> m_cCurrency;
    // The item cell now in panel 41 (null when blank).
    std::shared_ptr<item::itembox> m_cItem;

private:
    std::string nameText_;
    uint32_t nameColor_ = 0;
    std::string priceText_;
};

}  // namespace ui::mall
