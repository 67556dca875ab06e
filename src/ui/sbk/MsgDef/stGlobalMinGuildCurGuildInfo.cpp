/*
 * Lays out 1 + 4 bytes, the type ahead of the id, and sets the request's id.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildCurGuildInfo.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildCurGuildInfo::stGlobalMinGuildCurGuildInfo(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwGuildId", TYPE_DWORD);
    setCmd(0x2C09);
    read(data);
}

}  // namespace ui::sbk::MsgDef
