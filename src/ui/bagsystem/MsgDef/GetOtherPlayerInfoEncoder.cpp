/*
 * Declares kind and name for the request; 8 + 1 + 48 = 57 bytes, so _MAX_NAME_LEN is 48.
 */
#include "ui/bagsystem/MsgDef/GetOtherPlayerInfoEncoder.h"

namespace ui::bagsystem::MsgDef {

GetOtherPlayerInfoEncoder::GetOtherPlayerInfoEncoder() {
    AddProperty("btType", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    setCmd(value);
}

}  // namespace ui::bagsystem::MsgDef
