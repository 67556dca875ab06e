/*
 * Declares the result code, list type and name before read, which needs the fields to exist to
 * fill them.
 */
#include "ui/friend/MsgDef/stRelationDeleteRet.h"

namespace ui::friend_::MsgDef {

stRelationDeleteRet::stRelationDeleteRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("btType", TYPE_INT);
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    read(data);
}

}  // namespace ui::friend_::MsgDef
