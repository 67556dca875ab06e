/*
 * Declares list, id and name: of the 60 bytes, 4 and 8 go first, which leaves 48 for the name.
 */
#include "ui/friend/MsgDef/stRelationDelete.h"

namespace ui::friend_::MsgDef {

stRelationDelete::stRelationDelete(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("btType", TYPE_INT);
    AddProperty("dwOnlyId", TYPE_DOUBLE);
    AddProperty("szName", TYPE_STRING, name);
    setCmd(0x0A0A);
    read(data);
}

}  // namespace ui::friend_::MsgDef
