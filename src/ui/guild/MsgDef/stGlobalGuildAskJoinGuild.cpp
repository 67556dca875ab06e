/*
 * Lays out an application to join a guild, sent or received.
 */
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuild.h"

namespace ui::guild::MsgDef {

stGlobalGuildAskJoinGuild::stGlobalGuildAskJoinGuild(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    // Declaration order fixes the offsets: with 48-byte names, dwLevel lands at 50 and szGuildName
    // at 55.
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("btSex", TYPE_CHAR);
    AddProperty("btJob", TYPE_CHAR);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("boOnline", TYPE_BOOL);
    AddProperty("szGuildName", TYPE_STRING, name);
    setCmd(value);
    read(data);
}

}  // namespace ui::guild::MsgDef
