#include "ui/consignSales/ConsignSalesDialog.h"

#include <algorithm>
#include <cstdint>

#include "ui/consignSales/MsgDef/stConsignChangePage.h"

namespace ui::consignSales {

namespace {

// The page counted from 1 of an answer's page counted from 0, held at the end of the int range.
int pageOf(MsgDef::stConsignSearchRet& message) {
    return static_cast<int>(std::min<int64_t>(int64_t{message.GetValue("nCurPage").toInt()} + 1, INT32_MAX));
}

}  // namespace

void ConsignSalesDialog::showBuyCells(const std::shared_ptr<MsgDef::stConsignSearchRet>& message) {
    if (!message) return;
    m_nBuyTotal = message->GetValue("nTotalSize").toInt();
    m_iBuyPage = pageOf(*message);
    m_buyItems.clear();
    for (const auto& item : message->consignItems) {
        m_buyItems.push_back(std::make_shared<StructDef::stConsignItem>(item->data()));
    }
}

void ConsignSalesDialog::showShelfCells(
    const std::shared_ptr<MsgDef::stConsignSearchRet>& message) {
    if (!message) return;
    mSavedMsg = message;
    m_iShelfPage = pageOf(*message);
}

void ConsignSalesDialog::changePage(int page, int type) {
    auto m = std::make_shared<MsgDef::stConsignChangePage>();
    m->SetValue("nPage", page - 1);
    m->SetValue("btType", type);
    m->send();
    m->Clear();
}

}  // namespace ui::consignSales
