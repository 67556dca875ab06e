/*
 * Declares the offer's index and the take-back kind, then sets the command number.
 */
#include "ui/consignSales/MsgDef/stConsignTakeMyItem.h"

namespace ui::consignSales::MsgDef {

stConsignTakeMyItem::stConsignTakeMyItem() {
    AddProperty("dwIndex", TYPE_DWORD);
    AddProperty("btType", TYPE_BYTE);
    setCmd(value);
}

}  // namespace ui::consignSales::MsgDef
