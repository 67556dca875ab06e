/*
 * Declares the list type and the name, then reads them from the bytes if there are any.
 */
#include "ui/friend/MsgDef/stRelationListDelete.h"

namespace ui::friend_::MsgDef {

stRelationListDelete::stRelationListDelete(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_INT);
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    read(data);
}

}  // namespace ui::friend_::MsgDef
