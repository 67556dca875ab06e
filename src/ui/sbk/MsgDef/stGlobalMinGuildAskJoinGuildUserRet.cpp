/*
 * Lays out four 4-byte integers and reads a list of records behind them: with nCount 3 the body
 * takes 16 + 3 * 63 = 205 bytes.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuildUserRet.h"

#include "network/CountedTail.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildAskJoinGuildUserRet::stGlobalMinGuildAskJoinGuildUserRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nPage", TYPE_INT);
    AddProperty("nMaxPage", TYPE_INT);
    AddProperty("nMaxCount", TYPE_INT);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stGlobalMinGuildAskJoinGuildUserRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    // The constructor passes null for an empty message, which leaves players empty.
    if (!data) return 0;
    return network::CountedTail::readWithSignedCount<szAskJoinMinUserInfo>(*this, data, "nCount", players);
}

void stGlobalMinGuildAskJoinGuildUserRet::Clear() {
    Struct::Clear();
    network::CountedTail::clearRecords(players);
}

}  // namespace ui::sbk::MsgDef
