/*
 * Sets a message id and declares no fields, so the request has no body.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildGetAskJoinList.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildGetAskJoinList::stGlobalMinGuildGetAskJoinList(const std::shared_ptr<rt::ByteArray>& data) {
    setCmd(0x2C0C);
    read(data);
}

}  // namespace ui::sbk::MsgDef
