/*
 * Reads a count and the team records that follow it: two teams take 4 + 2 * 198 = 400 bytes.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildGetAskJoinListRet.h"

#include "network/CountedTail.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildGetAskJoinListRet::stGlobalMinGuildGetAskJoinListRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stGlobalMinGuildGetAskJoinListRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    // Null data leaves teams empty, as when the constructor gets no bytes.
    if (!data) return 0;
    return network::CountedTail::readWithSignedCount<stSingleMinGuildinfo>(*this, data, "nCount", teams);
}

void stGlobalMinGuildGetAskJoinListRet::Clear() {
    Struct::Clear();
    network::CountedTail::clearRecords(teams);
}

}  // namespace ui::sbk::MsgDef
