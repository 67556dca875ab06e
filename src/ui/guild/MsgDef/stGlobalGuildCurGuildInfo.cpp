/*
 * Lays out the request for a single guild's details, with the guild id at offset 1.
 */
#include "ui/guild/MsgDef/stGlobalGuildCurGuildInfo.h"

namespace ui::guild::MsgDef {

stGlobalGuildCurGuildInfo::stGlobalGuildCurGuildInfo(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwGuildId", TYPE_DWORD);
    setCmd(0x2A09);
    read(data);
}

}  // namespace ui::guild::MsgDef
