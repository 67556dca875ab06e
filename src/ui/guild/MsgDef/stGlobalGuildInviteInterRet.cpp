/*
 * Carries an invitation to the player and the answer back, in one layout.
 */
#include "ui/guild/MsgDef/stGlobalGuildInviteInterRet.h"

namespace ui::guild::MsgDef {

stGlobalGuildInviteInterRet::stGlobalGuildInviteInterRet(
    const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    // One byte ahead of two 48-byte names: 1 + 48 + 48 = 97.
    AddProperty("btAgree", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("szGuildName", TYPE_STRING, name);
    setCmd(value);
    read(data);
}

}  // namespace ui::guild::MsgDef
