/*
 * Decodes the outcome of a post change.
 */
#include "ui/guild/MsgDef/stGlobalGuildChangePowerLvlRet.h"

namespace ui::guild::MsgDef {

stGlobalGuildChangePowerLvlRet::stGlobalGuildChangePowerLvlRet(
    const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    // The setter comes before the member; both fields are 48 bytes, so a swap would keep the size
    // but exchange the two.
    AddProperty("szMasterName", TYPE_STRING, name);
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("dwPowerLvl", TYPE_DWORD);
    AddProperty("boChanged", TYPE_BOOL);
    read(data);
}

}  // namespace ui::guild::MsgDef
