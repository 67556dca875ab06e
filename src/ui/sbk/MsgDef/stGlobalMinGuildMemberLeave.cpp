/*
 * Lays out 1 + 48 + 48 bytes; btType comes first, then the departing member, then the captain.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildMemberLeave.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildMemberLeave::stGlobalMinGuildMemberLeave(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("btType", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("szMasterName", TYPE_STRING, name);
    setCmd(0x2C0E);
    read(data);
}

}  // namespace ui::sbk::MsgDef
