/*
 * Decodes the outcome of an application to join.
 */
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildRet.h"

namespace ui::guild::MsgDef {

stGlobalGuildAskJoinGuildRet::stGlobalGuildAskJoinGuildRet(
    const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btErrorCode", TYPE_BYTE);
    // Unused, yet it keeps the layout at 1 + 4 bytes.
    AddProperty("nCount", TYPE_INT);
    read(data);
}

}  // namespace ui::guild::MsgDef
