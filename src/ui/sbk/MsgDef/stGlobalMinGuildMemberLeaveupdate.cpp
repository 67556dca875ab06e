/*
 * Declares one byte, which despite its name tells two kinds of change apart.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildMemberLeaveupdate.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildMemberLeaveupdate::stGlobalMinGuildMemberLeaveupdate(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
}

}  // namespace ui::sbk::MsgDef
