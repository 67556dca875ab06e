/*
 * Declares the fields first, because read fills the declared properties, and sets the command
 * number last.
 */
#include "ui/business/MsgDef/TradeCancelEnDecoder.h"

namespace ui::business::MsgDef {

TradeCancelEnDecoder::TradeCancelEnDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    read(data);
    setCmd(value);
}

}  // namespace ui::business::MsgDef
