/*
 * Carries the player's own guild, as request and as answer.
 */
#include "ui/guild/MsgDef/stGlobalGuildChangeGuild.h"

namespace ui::guild::MsgDef {

stGlobalGuildChangeGuild::stGlobalGuildChangeGuild(const std::shared_ptr<rt::ByteArray>& data)
    : guildSinfo(std::make_shared<StructDef::stGSGuildInfo>()) {
    // An eight-byte double despite its prefix, so the guild record starts at offset 8 and fills
    // the other 76.
    AddProperty("dwOnlyId", TYPE_DOUBLE);
    AddProperty("guildinfo", TYPE_BYTES, guildSinfo->size(), guildSinfo);
    setCmd(Value);
    read(data);
}

void stGlobalGuildChangeGuild::Clear() {
    Struct::Clear();
    guildSinfo.reset();
}

}  // namespace ui::guild::MsgDef
