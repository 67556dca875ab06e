// One of the player's own offers on the market's shelf page. Only its offer index and the
// take-back request are here so far; the cell's pictures, labels and button join with the market
// window's pages.
#pragma once

#include <string>

#include "component/K3Panel.h"

namespace ui::consignSales {

class ConsignSalesShelfCell : public component::K3Panel {
public:
    // Sends the take-back of the cell's offer (0x1F0A); nothing when the cell holds no index.
    void sendOut();

    // The offer's index as decimal text; empty while the cell shows no offer.
    std::string m_iDwIndex;
};

}  // namespace ui::consignSales
