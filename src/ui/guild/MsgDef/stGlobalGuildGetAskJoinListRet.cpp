#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinListRet.h"

#include <algorithm>

#include "network/CountedTail.h"

namespace ui::guild::MsgDef {

stGlobalGuildGetAskJoinListRet::stGlobalGuildGetAskJoinListRet(
    const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stGlobalGuildGetAskJoinListRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithRecords<StructDef::stSingleGuildinfo>(
        *this, data,
        [](StructBase& m) -> int64_t { return std::max<int64_t>(0, m.GetValue("nCount").toInt()); },
        stZeroArray);
}

void stGlobalGuildGetAskJoinListRet::Clear() {
    Struct::Clear();
    stZeroArray.clear();
}

}  // namespace ui::guild::MsgDef
