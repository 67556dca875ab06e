/*
 * Lays out the application with a name at each end and 7 bytes between them: 48 + 1 + 1 + 4 + 1 +
 * 48 = 103.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuild.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildAskJoinGuild::stGlobalMinGuildAskJoinGuild(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("boOnline", TYPE_BOOL);
    AddProperty("szGuildName", TYPE_STRING, name);
    setCmd(0x2C06);
    read(data);
}

}  // namespace ui::sbk::MsgDef
