/*
 * Declares the count field, then reads the fixed part and that many recommended-player records
 * through CountedTail. A null array leaves the message empty.
 */
#include "ui/friend/MsgDef/stAdvertiseFriendRet.h"

#include "network/CountedTail.h"

namespace ui::friend_::MsgDef {

stAdvertiseFriendRet::stAdvertiseFriendRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nCount", TYPE_DWORD);
    read(data);
}

int stAdvertiseFriendRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithRecords<StructDef::stFindYiJianResult>(
        *this, data, [](StructBase& m) { return static_cast<int64_t>(m.GetValue("nCount").toUint()); },
        results);
}

void stAdvertiseFriendRet::Clear() {
    Struct::Clear();
    // The records are shared, so whoever still holds one sees it cleared too.
    for (const auto& r : results) r->Clear();
    results.clear();
}

}  // namespace ui::friend_::MsgDef
