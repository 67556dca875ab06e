/*
 * Declares the invited player's name and a result code, then reads both; no command id is set.
 */
#include "ui/team/MsgDef/TeamInviteMasterDecoder.h"

namespace ui::team::MsgDef {

TeamInviteMasterDecoder::TeamInviteMasterDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szPlayerName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
}

}  // namespace ui::team::MsgDef
