/*
 * Decodes a page of the guild list.
 */
#include "ui/guild/MsgDef/stGlobalGuildGetListRet.h"

#include "network/CountedTail.h"

namespace ui::guild::MsgDef {

stGlobalGuildGetListRet::stGlobalGuildGetListRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwMaxPage", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stGlobalGuildGetListRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // The head is 1 + 4 + 4 = 9 bytes, so two guilds make 9 + 2 * 2466 = 4941.
    return network::CountedTail::readWithSignedCount<StructDef::stSingleGuildinfo>(
        *this, data, "nCount", stZeroArray);
}

void stGlobalGuildGetListRet::Clear() {
    Struct::Clear();
    // The records are released, not cleared, so other holders can go on reading them.
    stZeroArray.clear();
}

}  // namespace ui::guild::MsgDef
