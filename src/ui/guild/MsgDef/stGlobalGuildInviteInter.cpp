/*
 * Lays out an invitation by player name.
 */
#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"

namespace ui::guild::MsgDef {

stGlobalGuildInviteInter::stGlobalGuildInviteInter(const std::shared_ptr<rt::ByteArray>& data) {
    // Comes first even when sending, so szName starts at offset 4.
    AddProperty("nError", TYPE_INT);
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    setCmd(value);
    read(data);
}

}  // namespace ui::guild::MsgDef
