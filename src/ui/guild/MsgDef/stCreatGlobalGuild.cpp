/*
 * Lays out the request used for both steps of creating a guild.
 */
#include "ui/guild/MsgDef/stCreatGlobalGuild.h"

namespace ui::guild::MsgDef {

stCreatGlobalGuild::stCreatGlobalGuild(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("btOPType", TYPE_BYTE);
    // The name takes 48 bytes: 1 + 48 + 512 = 561.
    AddProperty("szGuildName", TYPE_STRING, name);
    AddProperty("szGuildNotice", TYPE_STRING, 512);
    setCmd(value);
    read(data);
}

}  // namespace ui::guild::MsgDef
