/*
 * Declares a single fixed-width name, so the body is 48 bytes however short the name is.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildInviteInter.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildInviteInter::stGlobalMinGuildInviteInter(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("szName", TYPE_STRING, name);
    setCmd(0x2C19);
    read(data);
}

}  // namespace ui::sbk::MsgDef
