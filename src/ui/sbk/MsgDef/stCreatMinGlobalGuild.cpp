/*
 * Lays out a body of 1 + 48 bytes; the order of the AddProperty calls is the wire order.
 */
#include "ui/sbk/MsgDef/stCreatMinGlobalGuild.h"

namespace ui::sbk::MsgDef {

stCreatMinGlobalGuild::stCreatMinGlobalGuild(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("btOPType", TYPE_BYTE);
    AddProperty("szGuildName", TYPE_STRING, name);
    setCmd(0x2C01);
    read(data);
}

}  // namespace ui::sbk::MsgDef
