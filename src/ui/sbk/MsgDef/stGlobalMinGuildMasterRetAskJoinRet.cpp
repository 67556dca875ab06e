/*
 * Lays out two single bytes, the error code first; exchanging them would report a place as an
 * error.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildMasterRetAskJoinRet.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildMasterRetAskJoinRet::stGlobalMinGuildMasterRetAskJoinRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("btIndex", TYPE_BYTE);
    read(data);
}

}  // namespace ui::sbk::MsgDef
