/*
 * Declares the one-byte result before reading it, since read fills only declared fields.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildCancelAskJoinRet.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildCancelAskJoinRet::stGlobalMinGuildCancelAskJoinRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
}

}  // namespace ui::sbk::MsgDef
