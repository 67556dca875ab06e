/*
 * Lays out the request for a page of the guild list, with the page number at offset 1.
 */
#include "ui/guild/MsgDef/stGlobalGuildGetList.h"

namespace ui::guild::MsgDef {

stGlobalGuildGetList::stGlobalGuildGetList(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwPageNum", TYPE_DWORD);
    setCmd(0x2A04);
    read(data);
}

}  // namespace ui::guild::MsgDef
