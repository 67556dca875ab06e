/*
 * Decodes the outcome of a guild creation step.
 */
#include "ui/guild/MsgDef/stCreatGlobalGuildRet.h"

namespace ui::guild::MsgDef {

stCreatGlobalGuildRet::stCreatGlobalGuildRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btOPType", TYPE_BYTE);
    // Sits at offset 1, directly after the one-byte step, without padding.
    AddProperty("dwGuildId", TYPE_DWORD);
    AddProperty("errorcode", TYPE_BYTE);
    read(data);
}

}  // namespace ui::guild::MsgDef
