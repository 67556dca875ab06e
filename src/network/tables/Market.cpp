#include "MsgProc_Consignment.h"
#include "network/MessageTables.h"
#include "ui/consignSales/MsgDef/stConsignSearchRet.h"

namespace network {

const MessageTable& MessageTables::market() {
    using ui::consignSales::MsgDef::stConsignSearchRet;
    static const MessageTable table(
        "MsgProc_Consignment",
        {
            MessageTable::row<stConsignSearchRet>(&MsgProc_Consignment::onSearchRet),
        });
    return table;
}

}  // namespace network
