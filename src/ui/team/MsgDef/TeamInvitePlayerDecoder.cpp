/*
 * Declares the inviter's name and a result code, then reads both; no command id is set.
 */
#include "ui/team/MsgDef/TeamInvitePlayerDecoder.h"

namespace ui::team::MsgDef {

TeamInvitePlayerDecoder::TeamInvitePlayerDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szInvitorName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
}

}  // namespace ui::team::MsgDef
