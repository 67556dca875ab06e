/*
 * Declares the name and the yes-or-no answer, and sets the id so that the message can be sent.
 */
#include "ui/friend/MsgDef/stRelationAddAnswerQuery.h"

namespace ui::friend_::MsgDef {

stRelationAddAnswerQuery::stRelationAddAnswerQuery(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("boAgree", TYPE_BOOL);
    setCmd(value);
    read(data);
}

}  // namespace ui::friend_::MsgDef
