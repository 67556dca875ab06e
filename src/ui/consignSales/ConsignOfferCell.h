// What the market's two cells share: one offer shown from the template panel's children (the
// item cell in a holder panel, the name, count, price and remaining-time labels), the offer's
// index as text, and the remaining time written with the unit words "system" 252 to 254.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace component {
class K3Label;
}

namespace ui::item {
class itembox;
}

namespace ui::consignSales {

namespace StructDef {
class stConsignItem;
}

class ConsignOfferCell : public component::K3Panel {
public:
    // The child ids of the template: item holder, name, count, price, remaining time.
    struct Ids {
        int item, name, count, price, time;
    };

    ConsignOfferCell();

    // Shows the offer: its index, item, name, count, price + commission and remaining time.
    void setInfo(StructDef::stConsignItem& record);
    // Days, hours and minutes of t seconds with their unit words; each unit after the first
    // shown one is written even when 0; under a minute gives an empty text.
    std::string formatTime(double t) const;
    // The offered item's name colour (0 without an item base).
    uint32_t nameColor() const { return nameColor_; }
    // Disposes the item cell, then the panel.
    void dispose() override;

    std::shared_ptr<item::itembox> m_cItem;
    std::shared_ptr<component::K3Label> m_cNameLabel;
    std::shared_ptr<component::K3Label> m_cCountLabel;
    std::shared_ptr<component::K3Label> m_cPriceLabel;
    std::shared_ptr<component::K3Label> m_cTimeLabel;
    // The offer's index as decimal text; empty while the cell shows no offer.
    std::string m_iDwIndex;
    std::string m_sDay;
    std::string m_sHour;
    std::string m_sMinute;

protected:
    // Clones the template and takes its children (an error names a missing one).
    void build(const std::shared_ptr<component::K3Component>& tpl, const Ids& ids);

private:
    uint32_t nameColor_ = 0;
};

}  // namespace ui::consignSales
