#include "ui/consignSales/ConsignSalesDialog.h"

#include "ui/consignSales/MsgDef/stConsignChangePage.h"

namespace ui::consignSales {

void ConsignSalesDialog::showBuyCells(const std::shared_ptr<MsgDef::stConsignSearchRet>& message) {
    if (!message) return;
    m_nBuyTotal = message->GetValue("nTotalSize").toInt();
    m_iBuyPage = message->GetValue("nCurPage").toInt() + 1;
    m_buyItems.clear();
    for (const auto& item : message->consignItems) {
        m_buyItems.push_back(std::make_shared<StructDef::stConsignItem>(item->data()));
    }
}

void ConsignSalesDialog::showShelfCells(
    const std::shared_ptr<MsgDef::stConsignSearchRet>& message) {
    if (!message) return;
    mSavedMsg = message;
    m_iShelfPage = message->GetValue("nCurPage").toInt() + 1;
}

void ConsignSalesDialog::changePage(int page, int type) {
    auto m = std::make_shared<MsgDef::stConsignChangePage>();
    m->SetValue("nPage", page - 1);
    m->SetValue("btType", type);
    m->send();
    m->Clear();
}

}  // namespace ui::consignSales
