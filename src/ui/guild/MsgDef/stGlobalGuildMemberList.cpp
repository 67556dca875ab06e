/*
 * Lays out the request for the member list.
 */
#include "ui/guild/MsgDef/stGlobalGuildMemberList.h"

namespace ui::guild::MsgDef {

stGlobalGuildMemberList::stGlobalGuildMemberList(const std::shared_ptr<rt::ByteArray>& data) {
    // The page precedes the type here, so btType sits at offset 4.
    AddProperty("dwPageNum", TYPE_DWORD);
    AddProperty("btType", TYPE_BYTE);
    AddProperty("boShowOffLine", TYPE_BOOL);
    setCmd(0x2A0B);
    read(data);
}

}  // namespace ui::guild::MsgDef
