/*
 * Builds the request by setting its id before any bytes are read.
 */
#include "ui/guild/MsgDef/stGuildDonateItemLog.h"

namespace ui::guild::MsgDef {

stGuildDonateItemLog::stGuildDonateItemLog(const std::shared_ptr<rt::ByteArray>& data) {
    setCmd(0x2B0A);
    read(data);
}

}  // namespace ui::guild::MsgDef
