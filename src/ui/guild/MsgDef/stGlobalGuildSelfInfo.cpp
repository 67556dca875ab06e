/*
 * Sets the message id first, then reads the bytes, if any.
 */
#include "ui/guild/MsgDef/stGlobalGuildSelfInfo.h"

namespace ui::guild::MsgDef {

stGlobalGuildSelfInfo::stGlobalGuildSelfInfo(const std::shared_ptr<rt::ByteArray>& data) {
    setCmd(Value);
    read(data);
}

}  // namespace ui::guild::MsgDef
