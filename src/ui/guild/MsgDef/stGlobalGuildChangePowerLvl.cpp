/*
 * Lays out the request that gives a member another post.
 */
#include "ui/guild/MsgDef/stGlobalGuildChangePowerLvl.h"

namespace ui::guild::MsgDef {

stGlobalGuildChangePowerLvl::stGlobalGuildChangePowerLvl(
    const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    // The name fills 48 bytes, putting dwPowerLvl at offset 48.
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("dwPowerLvl", TYPE_DWORD);
    setCmd(0x2A0F);
    read(data);
}

}  // namespace ui::guild::MsgDef
