/*
 * Declares both ids and the type byte before read fills them, and sets the command number last.
 */
#include "ui/business/MsgDef/TradeRequestEnDecoder.h"

namespace ui::business::MsgDef {

TradeRequestEnDecoder::TradeRequestEnDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwMeID", TYPE_INT);
    AddProperty("dwTargetID", TYPE_INT);
    AddProperty("btType", TYPE_BYTE);
    read(data);
    setCmd(value);
}

}  // namespace ui::business::MsgDef
