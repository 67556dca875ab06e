/*
 * Decodes the guild's members: an eight-byte head, then the counted records.
 */
#include "ui/guild/MsgDef/stGlobalGuildMemberListRet.h"

#include "network/CountedTail.h"

namespace ui::guild::MsgDef {

stGlobalGuildMemberListRet::stGlobalGuildMemberListRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwMaxPage", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stGlobalGuildMemberListRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    // Without bytes, neither the fields nor the list are touched.
    if (!data) return 0;
    return network::CountedTail::readWithSignedCount<StructDef::stSingleGuildMemberInfo>(
        *this, data, "nCount", stZeroArray);
}

void stGlobalGuildMemberListRet::Clear() {
    Struct::Clear();
    // Members still held elsewhere stay alive with their contents.
    stZeroArray.clear();
}

}  // namespace ui::guild::MsgDef
