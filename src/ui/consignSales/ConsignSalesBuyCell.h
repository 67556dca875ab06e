// One offer of the market's buy page, cloned from template 45 (item holder 46, labels 47 name,
// 48 count, 49 price, 50 remaining time). A tap on the cell hands it to the window's handler;
// the window shows it selected with the bordered background.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/consignSales/ConsignOfferCell.h"

namespace ui::consignSales {

class ConsignSalesBuyCell : public ConsignOfferCell {
public:
    static constexpr Ids kIds{46, 47, 48, 49, 50};
    using TouchHandler = std::function<void(ConsignSalesBuyCell&)>;

    ConsignSalesBuyCell() = default;
    // A cell made from the template panel, calling onTouch with itself when tapped.
    static std::shared_ptr<ConsignSalesBuyCell> make(const std::shared_ptr<component::K3Component>& tpl,
                                                     TouchHandler onTouch);
    std::shared_ptr<component::K3Component> newInstance() const override {
        return std::make_shared<ConsignSalesBuyCell>();
    }

    bool selected() const { return m_bIsSelected; }
    // Stores the flag and shows the selected or the plain border.
    void setSelected(bool value);
    // Asks "consign" 12 with the cell's price and count texts, name colour and name; OK buys the
    // offer the cell held when asked.
    void buy();
    // Sends the purchase of the offer of that index (0x1F06, the index only); nothing for "".
    static void sendBuy(const std::string& index);

    bool m_bIsSelected = false;
    TouchHandler m_fOnTouch;

private:
    void onTouched(rt::Event& e);
};

}  // namespace ui::consignSales
