/*
 * Declares the list type as its one field and sets the id for sending.
 */
#include "ui/friend/MsgDef/stRelationGetList.h"

namespace ui::friend_::MsgDef {

stRelationGetList::stRelationGetList(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_INT);
    setCmd(0x0A01);
    read(data);
}

}  // namespace ui::friend_::MsgDef
