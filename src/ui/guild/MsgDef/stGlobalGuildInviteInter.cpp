#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"

namespace ui::guild::MsgDef {

stGlobalGuildInviteInter::stGlobalGuildInviteInter(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("nError", TYPE_INT);
    AddProperty("szName", TYPE_STRING, name);
    setCmd(value);
    read(data);
}

}  // namespace ui::guild::MsgDef
