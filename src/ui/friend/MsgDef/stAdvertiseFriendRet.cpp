#include "ui/friend/MsgDef/stAdvertiseFriendRet.h"

#include "network/CountedRecords.h"

namespace ui::friend_::MsgDef {

stAdvertiseFriendRet::stAdvertiseFriendRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nCount", TYPE_DWORD);
    read(data);
}

int stAdvertiseFriendRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    results.clear();
    network::readRecordInPlace(*this, data);
    results = network::readCountedRecords<StructDef::stFindYiJianResult>(
        data, static_cast<int64_t>(GetValue("nCount").toUint()));
    return static_cast<int>(data->position());
}

void stAdvertiseFriendRet::Clear() {
    Struct::Clear();
    for (const auto& r : results) r->Clear();
    results.clear();
}

}  // namespace ui::friend_::MsgDef
