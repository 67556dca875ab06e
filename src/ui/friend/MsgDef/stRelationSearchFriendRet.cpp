/*
 * Declares the count, then reads that many search results into shared records.
 */
#include "ui/friend/MsgDef/stRelationSearchFriendRet.h"

#include "network/CountedTail.h"

namespace ui::friend_::MsgDef {

stRelationSearchFriendRet::stRelationSearchFriendRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nCount", TYPE_DWORD);
    // Inside the constructor this call reaches this class's own read, so the records are read as
    // well as the fixed part.
    read(data);
}

int stRelationSearchFriendRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithRecords<StructDef::stFindResult>(
        *this, data, [](StructBase& m) { return static_cast<int64_t>(m.GetValue("nCount").toUint()); },
        results);
}

void stRelationSearchFriendRet::Clear() {
    Struct::Clear();
    results.clear();
}

}  // namespace ui::friend_::MsgDef
