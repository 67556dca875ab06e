#include "ui/guild/MsgDef/stGlobalGuildMemberListRet.h"

#include <algorithm>

#include "network/CountedTail.h"

namespace ui::guild::MsgDef {

stGlobalGuildMemberListRet::stGlobalGuildMemberListRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwMaxPage", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stGlobalGuildMemberListRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithRecords<StructDef::stSingleGuildMemberInfo>(
        *this, data,
        [](StructBase& m) -> int64_t { return std::max<int64_t>(0, m.GetValue("nCount").toInt()); },
        stZeroArray);
}

void stGlobalGuildMemberListRet::Clear() {
    Struct::Clear();
    stZeroArray.clear();
}

}  // namespace ui::guild::MsgDef
