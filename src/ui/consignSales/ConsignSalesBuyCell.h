// One offer of the market's buy page. Only its offer index and the purchase request are here so
// far; the cell's pictures, labels and selection join with the market window's pages.
#pragma once

#include <string>

#include "component/K3Panel.h"

namespace ui::consignSales {

class ConsignSalesBuyCell : public component::K3Panel {
public:
    // Sends the purchase of the cell's offer (0x1F06); nothing when the cell holds no index.
    void sendBuy();

    // The offer's index as decimal text; empty while the cell shows no offer.
    std::string m_iDwIndex;
};

}  // namespace ui::consignSales
