#include "ui/consignSales/ConsignSalesShelfCell.h"

#include <memory>

#include "ui/consignSales/MsgDef/stConsignTakeMyItem.h"

namespace ui::consignSales {

void ConsignSalesShelfCell::sendOut() {
    if (m_iDwIndex.empty()) return;
    auto m = std::make_shared<MsgDef::stConsignTakeMyItem>();
    m->SetValue("dwIndex", m_iDwIndex);
    m->SetValue("btType", 1);
    m->send();
    m->Clear();
}

}  // namespace ui::consignSales
