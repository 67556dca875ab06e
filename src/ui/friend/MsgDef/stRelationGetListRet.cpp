/*
 * Declares list type and count, then reads that many relation records.
 */
#include "ui/friend/MsgDef/stRelationGetListRet.h"

#include "network/CountedTail.h"

namespace ui::friend_::MsgDef {

stRelationGetListRet::stRelationGetListRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_INT);
    AddProperty("nCount", TYPE_DWORD);
    read(data);
}

int stRelationGetListRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // The count is widened as unsigned, so 0xFFFFFFFF becomes 4294967295, not -1, and fails as too
    // large.
    return network::CountedTail::readWithRecords<StructDef::stRelationInfo>(
        *this, data, [](StructBase& m) { return static_cast<int64_t>(m.GetValue("nCount").toUint()); },
        friendlist);
}

void stRelationGetListRet::Clear() {
    Struct::Clear();
    // Drops the pointers without clearing the records themselves.
    friendlist.clear();
}

}  // namespace ui::friend_::MsgDef
