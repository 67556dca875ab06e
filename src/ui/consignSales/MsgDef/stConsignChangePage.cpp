/*
 * Declares the page and the tab as the body, then sets the command.
 */
#include "ui/consignSales/MsgDef/stConsignChangePage.h"

namespace ui::consignSales::MsgDef {

stConsignChangePage::stConsignChangePage() {
    AddProperty("nPage", TYPE_INT);
    AddProperty("btType", TYPE_BYTE);
    setCmd(value);
}

}  // namespace ui::consignSales::MsgDef
