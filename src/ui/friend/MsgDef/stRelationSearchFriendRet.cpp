#include "ui/friend/MsgDef/stRelationSearchFriendRet.h"

#include "network/CountedRecords.h"

namespace ui::friend_::MsgDef {

stRelationSearchFriendRet::stRelationSearchFriendRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nCount", TYPE_DWORD);
    read(data);
}

int stRelationSearchFriendRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    results.clear();
    network::readRecordInPlace(*this, data);
    results = network::readCountedRecords<StructDef::stFindResult>(
        data, static_cast<int64_t>(GetValue("nCount").toUint()));
    return static_cast<int>(data->position());
}

void stRelationSearchFriendRet::Clear() {
    Struct::Clear();
    results.clear();
}

}  // namespace ui::friend_::MsgDef
