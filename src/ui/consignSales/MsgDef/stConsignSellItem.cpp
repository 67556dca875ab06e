/*
 * Declares the sale of a bag item, with a fixed 256-byte note among otherwise numeric and flag
 * fields, and sets the command number.
 */
#include "ui/consignSales/MsgDef/stConsignSellItem.h"

namespace ui::consignSales::MsgDef {

stConsignSellItem::stConsignSellItem() {
    AddProperty("i64Id", TYPE_INT64);
    AddProperty("dwCount", TYPE_DWORD);
    AddProperty("Minute", TYPE_DWORD);
    AddProperty("dwPrice", TYPE_DWORD);
    AddProperty("dwCost", TYPE_DWORD);
    AddProperty("szSellTip", TYPE_STRING, 256);
    AddProperty("btConsignType", TYPE_BYTE);
    AddProperty("boShowSellName", TYPE_BOOL);
    setCmd(value);
}

}  // namespace ui::consignSales::MsgDef
