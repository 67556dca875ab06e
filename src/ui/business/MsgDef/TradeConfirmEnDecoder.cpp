/*
 * Declares the id and the name before read, which fills them, then sets the command number.
 */
#include "ui/business/MsgDef/TradeConfirmEnDecoder.h"

namespace ui::business::MsgDef {

TradeConfirmEnDecoder::TradeConfirmEnDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    read(data);
    setCmd(value);
}

}  // namespace ui::business::MsgDef
