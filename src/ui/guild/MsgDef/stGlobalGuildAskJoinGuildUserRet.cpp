/*
 * Decodes a page of applicants: a fixed head, then as many records as it counts.
 */
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildUserRet.h"

#include "network/CountedTail.h"

namespace ui::guild::MsgDef {

stGlobalGuildAskJoinGuildUserRet::stGlobalGuildAskJoinGuildUserRet(
    const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nPage", TYPE_INT);
    AddProperty("nMaxPage", TYPE_INT);
    AddProperty("nMaxCount", TYPE_INT);
    AddProperty("nCount", TYPE_INT);
    setCmd(value);
    // The fields must be declared by now, since read looks up nCount by name.
    read(data);
}

int stGlobalGuildAskJoinGuildUserRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    // Building a message without bytes ends here, leaving the list empty.
    if (!data) return 0;
    return network::CountedTail::readWithSignedCount<StructDef::szAskJoinUserInfo>(
        *this, data, "nCount", stZeroArray);
}

void stGlobalGuildAskJoinGuildUserRet::Clear() {
    Struct::Clear();
    network::CountedTail::clearRecords(stZeroArray);
}

}  // namespace ui::guild::MsgDef
