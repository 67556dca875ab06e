/*
 * Lays out the answer to an application to join.
 */
#include "ui/guild/MsgDef/stGlobalGuildMasterRetAskJoin.h"

namespace ui::guild::MsgDef {

stGlobalGuildMasterRetAskJoin::stGlobalGuildMasterRetAskJoin(
    const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    // The three names take 48 bytes each, so dwGuildId starts at 144, boAllow at 148 and
    // btErrorCode at 149.
    AddProperty("szJoinName", TYPE_STRING, name);
    AddProperty("szMasterName", TYPE_STRING, name);
    AddProperty("szGuildName", TYPE_STRING, name);
    AddProperty("dwGuildId", TYPE_DWORD);
    AddProperty("boAllow", TYPE_BOOL);
    AddProperty("btErrorCode", TYPE_BYTE);
    setCmd(value);
    read(data);
}

}  // namespace ui::guild::MsgDef
