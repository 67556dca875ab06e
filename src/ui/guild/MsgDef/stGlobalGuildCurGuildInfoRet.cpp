/*
 * Decodes a single guild's details into a bound record.
 */
#include "ui/guild/MsgDef/stGlobalGuildCurGuildInfoRet.h"

namespace ui::guild::MsgDef {

stGlobalGuildCurGuildInfoRet::stGlobalGuildCurGuildInfoRet(
    const std::shared_ptr<rt::ByteArray>& data)
    : guildinfo(std::make_shared<StructDef::stSingleGuildinfo>()) {
    AddProperty("btType", TYPE_BYTE);
    // The record's own size, 2466 bytes, gives the field its width.
    AddProperty("guildinfo", TYPE_BYTES, guildinfo->size(), guildinfo);
    read(data);
}

void stGlobalGuildCurGuildInfoRet::Clear() {
    Struct::Clear();
    // Guildinfo is null afterwards, so take it before clearing.
    guildinfo.reset();
}

}  // namespace ui::guild::MsgDef
