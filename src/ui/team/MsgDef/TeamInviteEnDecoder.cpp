/*
 * Declares a single name, sets the id and reads the bytes when a message was received.
 */
#include "ui/team/MsgDef/TeamInviteEnDecoder.h"

namespace ui::team::MsgDef {

TeamInviteEnDecoder::TeamInviteEnDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    setCmd(value);
    read(data);
}

}  // namespace ui::team::MsgDef
