/*
 * Declares the reason byte and a name field of limited length before read fills them.
 */
#include "ui/business/MsgDef/stBreakTrade.h"

namespace ui::business::MsgDef {

stBreakTrade::stBreakTrade(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    read(data);
}

}  // namespace ui::business::MsgDef
