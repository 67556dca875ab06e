/*
 * Lays out 1 + 4 bytes, the type and then an unsigned page number, under the request's id.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildGetList.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildGetList::stGlobalMinGuildGetList(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwPageNum", TYPE_DWORD);
    setCmd(0x2C03);
    read(data);
}

}  // namespace ui::sbk::MsgDef
