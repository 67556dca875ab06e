/*
 * Declares three DWORDs and a BYTE, 13 bytes behind the message head, then sets the command
 * number.
 */
#include "ui/consignSales/MsgDef/stConsignBuyItem.h"

namespace ui::consignSales::MsgDef {

stConsignBuyItem::stConsignBuyItem() {
    AddProperty("dwIndex", TYPE_DWORD);
    AddProperty("dwGold", TYPE_DWORD);
    AddProperty("dwCommissionGold", TYPE_DWORD);
    AddProperty("btConsignType", TYPE_BYTE);
    setCmd(value);
}

}  // namespace ui::consignSales::MsgDef
