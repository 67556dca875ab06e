/*
 * Declares the result code and the chosen type, then reads both from the bytes if given.
 */
#include "ui/friend/MsgDef/stRelationSetAddFriendTypeRet.h"

namespace ui::friend_::MsgDef {

stRelationSetAddFriendTypeRet::stRelationSetAddFriendTypeRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btError", TYPE_BYTE);
    AddProperty("nType", TYPE_INT);
    read(data);
}

}  // namespace ui::friend_::MsgDef
