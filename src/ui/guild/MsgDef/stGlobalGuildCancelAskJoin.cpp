/*
 * Lays out the withdrawal of an application to join.
 */
#include "ui/guild/MsgDef/stGlobalGuildCancelAskJoin.h"

namespace ui::guild::MsgDef {

stGlobalGuildCancelAskJoin::stGlobalGuildCancelAskJoin(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    // Both names are 48 bytes, so swapping them would go unnoticed by size.
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("szGuildName", TYPE_STRING, name);
    setCmd(Value);
    read(data);
}

}  // namespace ui::guild::MsgDef
