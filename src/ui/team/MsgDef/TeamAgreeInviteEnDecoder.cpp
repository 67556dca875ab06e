/*
 * Lays out an invitation answer of two names, a group id, an allow flag and an error code, and
 * sets the command number before reading.
 */
#include "ui/team/MsgDef/TeamAgreeInviteEnDecoder.h"

namespace ui::team::MsgDef {

TeamAgreeInviteEnDecoder::TeamAgreeInviteEnDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szInvitorName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("szMasterName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("dwGroupId", TYPE_DWORD);
    AddProperty("boAllow", TYPE_BOOL);
    AddProperty("btErrorCode", TYPE_BYTE);
    setCmd(value);
    read(data);
}

}  // namespace ui::team::MsgDef
