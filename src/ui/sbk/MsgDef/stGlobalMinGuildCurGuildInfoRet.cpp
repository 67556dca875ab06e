/*
 * Lays out a type, an embedded team record and a count, with the members read behind them: two
 * members make 1 + 198 + 4 + 2 * 116 = 435 bytes.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildCurGuildInfoRet.h"

#include "network/CountedTail.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildCurGuildInfoRet::stGlobalMinGuildCurGuildInfoRet(const std::shared_ptr<rt::ByteArray>& data)
    : guildInfo(std::make_shared<stSingleMinGuildinfo>()) {
    AddProperty("btType", TYPE_BYTE);
    // guildInfo is built in the initializer list because its size is needed here.
    AddProperty("guildinfo", TYPE_BYTES, guildInfo->size(), guildInfo);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stGlobalMinGuildCurGuildInfoRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithSignedCount<stSingleMinGuildMemberInfo>(*this, data, "nCount", members);
}

void stGlobalMinGuildCurGuildInfoRet::Clear() {
    Struct::Clear();
    network::CountedTail::clearRecords(members);
    if (guildInfo) guildInfo->Clear();
    // guildInfo is null from here on, so test it before use.
    guildInfo.reset();
}

}  // namespace ui::sbk::MsgDef
