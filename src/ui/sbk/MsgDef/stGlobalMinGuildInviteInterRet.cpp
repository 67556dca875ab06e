/*
 * Lays out 1 + 48 + 48 bytes and sets the id in both cases, as the same message travels in both
 * directions.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildInviteInterRet.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildInviteInterRet::stGlobalMinGuildInviteInterRet(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("btAgree", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("szGuildName", TYPE_STRING, name);
    setCmd(value);
    read(data);
}

}  // namespace ui::sbk::MsgDef
