#include "MsgProc_Consignment.h"
#include "network/MessageTables.h"
#include "ui/consignSales/MsgDef/stConsignBuyItem.h"
#include "ui/consignSales/MsgDef/stConsignChangePage.h"
#include "ui/consignSales/MsgDef/stConsignSearch.h"
#include "ui/consignSales/MsgDef/stConsignSearchRet.h"
#include "ui/consignSales/MsgDef/stConsignSellItem.h"
#include "ui/consignSales/MsgDef/stConsignTakeMyItem.h"

namespace network {

// The market's messages: the search answer, and the requests of the market window.
const MessageTable& MessageTables::market() {
    using namespace ui::consignSales::MsgDef;
    static const MessageTable table(
        "MsgProc_Consignment",
        {
            MessageTable::row<stConsignSearch>(),
            MessageTable::row<stConsignChangePage>(),
            MessageTable::row<stConsignSearchRet>(&MsgProc_Consignment::onSearchRet),
            MessageTable::row<stConsignSellItem>(),
            MessageTable::row<stConsignBuyItem>(),
            MessageTable::row<stConsignTakeMyItem>(),
        });
    return table;
}

}  // namespace network
