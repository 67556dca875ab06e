/*
 * Declares the purchase's fields behind the 8-byte head: 4 + 4 + 1 + 1 bytes make the 18.
 */
#include "ui/mall/MsgDef/stMallBuyItemEncoder.h"

namespace ui::mall::MsgDef {

stMallBuyItemEncoder::stMallBuyItemEncoder() {
    AddProperty("dwBaseID", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    AddProperty("btType", TYPE_BYTE);
    AddProperty("btCostType", TYPE_BYTE);
    setCmd(value);
}

}  // namespace ui::mall::MsgDef
