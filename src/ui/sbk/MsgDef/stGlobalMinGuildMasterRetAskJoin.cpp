/*
 * Lays out three names followed by two single bytes, 3 * 48 + 1 + 1 = 146; btIndex is one byte, so
 * it can carry places up to 255.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildMasterRetAskJoin.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildMasterRetAskJoin::stGlobalMinGuildMasterRetAskJoin(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("szJoinName", TYPE_STRING, name);
    AddProperty("szMasterName", TYPE_STRING, name);
    AddProperty("szGuildName", TYPE_STRING, name);
    AddProperty("boAllow", TYPE_BOOL);
    AddProperty("btIndex", TYPE_BYTE);
    setCmd(0x2C08);
    read(data);
}

}  // namespace ui::sbk::MsgDef
