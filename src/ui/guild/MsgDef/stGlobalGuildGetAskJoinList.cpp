/*
 * Builds the request for the player's open applications, which has no fields of its own.
 */
#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinList.h"

namespace ui::guild::MsgDef {

stGlobalGuildGetAskJoinList::stGlobalGuildGetAskJoinList(
    const std::shared_ptr<rt::ByteArray>& data) {
    setCmd(0x2A12);
    read(data);
}

}  // namespace ui::guild::MsgDef
