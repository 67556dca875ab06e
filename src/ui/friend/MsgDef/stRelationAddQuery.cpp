/*
 * Declares two text fields of equal length, then fills them from the bytes; it sets no message id.
 */
#include "ui/friend/MsgDef/stRelationAddQuery.h"

namespace ui::friend_::MsgDef {

stRelationAddQuery::stRelationAddQuery(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("szVerify", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    read(data);
}

}  // namespace ui::friend_::MsgDef
