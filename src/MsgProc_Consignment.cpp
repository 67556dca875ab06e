/*
 * Hands auction-family messages to the market table, whose reaction decodes a search result and
 * gives it to the market window as one of two lists.
 */
#include "MsgProc_Consignment.h"

#include "network/MessageTables.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/consignSales/MsgDef/stConsignSearchRet.h"

void MsgProc_Consignment::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
    network::MessageTables::market().dispatch(ncmd, pbuf);
}

void MsgProc_Consignment::onSearchRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    using ui::consignSales::ConsignSalesDialog;
    using ui::consignSales::MsgDef::stConsignSearchRet;
    auto message = std::make_shared<stConsignSearchRet>(pbuf);
    if (!ConsignSalesDialog::instance()) return;
    switch (message->GetValue("btType").toInt()) {
        case 1:
            // The window may hold on to the shelf answer: it is not cleared.
            ConsignSalesDialog::getme()->showShelfCells(message);
            break;
        case 0:
            // Unlike the shelf answer, this message is emptied as soon as the call returns, so
            // showBuyCells has to take what it needs before then.
            ConsignSalesDialog::getme()->showBuyCells(message);
            message->Clear();
            break;
        default:
            break;
    }
}
