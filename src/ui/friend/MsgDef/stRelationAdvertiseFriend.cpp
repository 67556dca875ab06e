/*
 * Declares no fields, so a message to send needs just its id.
 */
#include "ui/friend/MsgDef/stRelationAdvertiseFriend.h"

namespace ui::friend_::MsgDef {

stRelationAdvertiseFriend::stRelationAdvertiseFriend(const std::shared_ptr<rt::ByteArray>& data) {
    setCmd(0x0A27);
    read(data);
}

}  // namespace ui::friend_::MsgDef
