#include "ui/guild/MsgDef/stGlobalGuildGameSvrGetGuildRet.h"

#include <algorithm>

#include "network/CountedTail.h"

namespace ui::guild::MsgDef {

stGlobalGuildGameSvrGetGuildRet::stGlobalGuildGameSvrGetGuildRet(
    const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_BYTE);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stGlobalGuildGameSvrGetGuildRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithRecords<StructDef::stGSALLGuild>(
        *this, data,
        [](StructBase& m) -> int64_t { return std::max<int64_t>(0, m.GetValue("nCount").toInt()); },
        guilds);
}

void stGlobalGuildGameSvrGetGuildRet::Clear() {
    Struct::Clear();
    network::CountedTail::clearRecords(guilds);
}

}  // namespace ui::guild::MsgDef
