/*
 * Declares a one-byte ready flag and sets the id for sending it.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildReady.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildReady::stGlobalMinGuildReady(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("isready", TYPE_BYTE);
    setCmd(0x2C1B);
    read(data);
}

}  // namespace ui::sbk::MsgDef
