/*
 * Lays out the request that takes a member out of the guild.
 */
#include "ui/guild/MsgDef/stGlobalGuildMemberLeave.h"

namespace ui::guild::MsgDef {

stGlobalGuildMemberLeave::stGlobalGuildMemberLeave(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("btType", TYPE_BYTE);
    // Starts at offset 1, with szMasterName following at 49.
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("szMasterName", TYPE_STRING, name);
    setCmd(value);
    read(data);
}

}  // namespace ui::guild::MsgDef
