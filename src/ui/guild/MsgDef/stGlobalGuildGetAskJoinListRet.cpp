/*
 * Decodes the guilds the player has applied to: a count, then that many guild records.
 */
#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinListRet.h"

#include "network/CountedTail.h"

namespace ui::guild::MsgDef {

stGlobalGuildGetAskJoinListRet::stGlobalGuildGetAskJoinListRet(
    const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stGlobalGuildGetAskJoinListRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithSignedCount<StructDef::stSingleGuildinfo>(
        *this, data, "nCount", stZeroArray);
}

void stGlobalGuildGetAskJoinListRet::Clear() {
    Struct::Clear();
    // Drops only the list's own references; a record still shared elsewhere keeps its contents.
    stZeroArray.clear();
}

}  // namespace ui::guild::MsgDef
