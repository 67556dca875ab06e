/*
 * Lays out the 1 + 4 + 1 bytes of the reply, which must be declared before read fills them.
 */
#include "ui/sbk/MsgDef/stCreatMinGlobalGuildRet.h"

namespace ui::sbk::MsgDef {

stCreatMinGlobalGuildRet::stCreatMinGlobalGuildRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btOPType", TYPE_BYTE);
    AddProperty("dwGuildId", TYPE_DWORD);
    AddProperty("errorcode", TYPE_BYTE);
    read(data);
}

}  // namespace ui::sbk::MsgDef
