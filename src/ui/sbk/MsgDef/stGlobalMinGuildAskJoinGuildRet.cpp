/*
 * Declares a single byte and reads it, setting no message id of its own.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuildRet.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildAskJoinGuildRet::stGlobalMinGuildAskJoinGuildRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
}

}  // namespace ui::sbk::MsgDef
