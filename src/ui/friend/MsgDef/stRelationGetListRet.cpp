#include "ui/friend/MsgDef/stRelationGetListRet.h"

#include "network/CountedRecords.h"

namespace ui::friend_::MsgDef {

stRelationGetListRet::stRelationGetListRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_INT);
    AddProperty("nCount", TYPE_DWORD);
    read(data);
}

int stRelationGetListRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    friendlist.clear();
    network::readRecordInPlace(*this, data);
    friendlist = network::readCountedRecords<StructDef::stRelationInfo>(
        data, static_cast<int64_t>(GetValue("nCount").toUint()));
    return static_cast<int>(data->position());
}

void stRelationGetListRet::Clear() {
    Struct::Clear();
    friendlist.clear();
}

}  // namespace ui::friend_::MsgDef
