/*
 * Declares one recommended player's fields and reads them at the array's current position.
 */
#include "ui/friend/StructDef/stFindYiJianResult.h"

#include "network/CountedTail.h"
#include "network/Struct.h"

namespace ui::friend_::StructDef {

stFindYiJianResult::stFindYiJianResult(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("_int64", TYPE_INT64);
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("btJob", TYPE_BYTE);
    read(data);
}

// Answers the record's own size, not a position in the array as the messages' read does; null
// answers 0 and changes nothing.
int stFindYiJianResult::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    network::CountedTail::readFixedPart(*this, data);
    return size();
}

}  // namespace ui::friend_::StructDef
