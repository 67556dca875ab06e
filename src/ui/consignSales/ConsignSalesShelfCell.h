// One of the player's own offers on the market's shelf page, cloned from template 106 (item
// holder 107, labels 108 name, 109 count, 110 price, 111 remaining time, take-back button 112).
#pragma once

#include <memory>
#include <string>

#include "ui/consignSales/ConsignOfferCell.h"

namespace component {
class K3Button;
}

namespace ui::consignSales {

class ConsignSalesShelfCell : public ConsignOfferCell {
public:
    static constexpr Ids kIds{107, 108, 109, 110, 111};
    static constexpr int kOutBtn = 112;

    ConsignSalesShelfCell() = default;
    static std::shared_ptr<ConsignSalesShelfCell> make(const std::shared_ptr<component::K3Component>& tpl);
    std::shared_ptr<component::K3Component> newInstance() const override {
        return std::make_shared<ConsignSalesShelfCell>();
    }

    // Asks "consign" 8 with the item's name colour and name; OK takes back the offer the cell
    // held when asked.
    void soldOut();
    // Sends the take-back of the offer of that index (0x1F0A); nothing for "".
    static void sendOut(const std::string& index);

    std::shared_ptr<component::K3Button> m_cOutBtn;

private:
    void onOut(rt::Event& e);
};

}  // namespace ui::consignSales
