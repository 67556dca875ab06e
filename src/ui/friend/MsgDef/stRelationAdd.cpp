/*
 * Declares the list type and player name and sets the id before reading any bytes given.
 */
#include "ui/friend/MsgDef/stRelationAdd.h"

namespace ui::friend_::MsgDef {

stRelationAdd::stRelationAdd(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    setCmd(value);
    read(data);
}

}  // namespace ui::friend_::MsgDef
