/*
 * Reads a message whose tail is a single member record, through the same helper that serves tails
 * with a count.
 */
#include "ui/guild/MsgDef/stGlobalGuildSelfInfoRet.h"

#include "network/CountedTail.h"

namespace ui::guild::MsgDef {

stGlobalGuildSelfInfoRet::stGlobalGuildSelfInfoRet(const std::shared_ptr<rt::ByteArray>& data) {
    read(data);
}

int stGlobalGuildSelfInfoRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // The body carries no count, so the callback answers 1 in its place.
    return network::CountedTail::readWithRecords<StructDef::stSingleGuildMemberInfo>(
        *this, data, [](StructBase&) -> int64_t { return 1; }, stZeroArray);
}

void stGlobalGuildSelfInfoRet::Clear() {
    Struct::Clear();
    network::CountedTail::clearRecords(stZeroArray);
}

}  // namespace ui::guild::MsgDef
