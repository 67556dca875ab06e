#include "ui/friend/MsgDef/stRelationAdd.h"

namespace ui::friend_::MsgDef {

stRelationAdd::stRelationAdd(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("btType", TYPE_INT);
    AddProperty("szName", TYPE_STRING, name);
    setCmd(0x0A03);
    read(data);
}

}  // namespace ui::friend_::MsgDef
