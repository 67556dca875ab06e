/*
 * Declares the text length, then reads the fixed part and the text after it.
 */
#include "ui/friend/MsgDef/stRelationRecordQuestRet.h"

#include "network/CountedTail.h"

namespace ui::friend_::MsgDef {

stRelationRecordQuestRet::stRelationRecordQuestRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nSize", TYPE_INT);
    read(data);
}

int stRelationRecordQuestRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // The helper finds the length through the property name, which must match the declaration.
    return network::CountedTail::readWithText(*this, data, killedlist, "nSize");
}

}  // namespace ui::friend_::MsgDef
