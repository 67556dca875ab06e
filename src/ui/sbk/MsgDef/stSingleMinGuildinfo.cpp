/*
 * Extends the base team record with the fields of a list row and reads both parts in one pass.
 */
#include "ui/sbk/MsgDef/stSingleMinGuildinfo.h"

#include "network/Struct.h"

namespace ui::sbk::MsgDef {

// DeclareOnly keeps the base from reading, so the inherited read() runs once, after the last field
// is declared: 120 + 78 = 198 bytes.
stSingleMinGuildinfo::stSingleMinGuildinfo(const std::shared_ptr<rt::ByteArray>& data) : stMinGuildBase(DeclareOnly{}) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("dwCurGuildPlayerCount", TYPE_DWORD);
    AddProperty("dwCurGuildOnlineCount", TYPE_DWORD);
    AddProperty("dwGuildPlayerTotalLvl", TYPE_DWORD);
    AddProperty("szAllMasters", TYPE_STRING, name);
    AddProperty("dwRank", TYPE_DWORD);
    AddProperty("btMasterSex", TYPE_BYTE);
    AddProperty("btMasterJob", TYPE_BYTE);
    AddProperty("dwWinRecord", TYPE_DWORD);
    AddProperty("dwLoseRecord", TYPE_DWORD);
    AddProperty("dwallfight", TYPE_DWORD);
    read(data);
}

}  // namespace ui::sbk::MsgDef
