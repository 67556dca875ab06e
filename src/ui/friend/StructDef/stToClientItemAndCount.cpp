/*
 * Declares a 24-byte name and a 4-byte count, and reads them straight from the constructor when an
 * array is given.
 */
#include "ui/friend/StructDef/stToClientItemAndCount.h"

#include "network/CountedTail.h"

namespace ui::friend_::StructDef {

stToClientItemAndCount::stToClientItemAndCount(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szItemName", TYPE_STRING, 24);
    AddProperty("nCount", TYPE_INT);
    if (data) network::CountedTail::readFixedPart(*this, data);
}

}  // namespace ui::friend_::StructDef
