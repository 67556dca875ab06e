#include "ui/consignSales/ConsignSalesBuyCell.h"

#include <memory>

#include "ui/consignSales/MsgDef/stConsignBuyItem.h"

namespace ui::consignSales {

void ConsignSalesBuyCell::sendBuy() {
    if (m_iDwIndex.empty()) return;
    auto m = std::make_shared<MsgDef::stConsignBuyItem>();
    m->SetValue("dwIndex", m_iDwIndex);
    m->SetValue("dwGold", 0);
    m->SetValue("dwCommissionGold", 0);
    m->SetValue("btConsignType", 0);
    m->send();
    m->Clear();
}

}  // namespace ui::consignSales
