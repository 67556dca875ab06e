/*
 * Extends the stored guild record with list-only fields and reads both parts in one pass through
 * the inherited read.
 */
#include "ui/guild/StructDef/stSingleGuildinfo.h"

namespace ui::guild::StructDef {

stSingleGuildinfo::stSingleGuildinfo(const std::shared_ptr<rt::ByteArray>& data)
    : stGuildDB(DeclareOnly{}) {
    // From here the fields add 306 bytes to the inherited 2160: four of 4, a text of 288 and two
    // of 1.
    AddProperty("dwCurGuildPlayerCount", TYPE_DWORD);
    AddProperty("dwCurGuildOnlineCount", TYPE_DWORD);
    AddProperty("dwGuildPlayerTotalLvl", TYPE_DWORD);
    AddProperty("szAllMasters", TYPE_STRING, 288);
    AddProperty("dwRank", TYPE_DWORD);
    AddProperty("btMasterSex", TYPE_BYTE);
    AddProperty("btMasterJob", TYPE_BYTE);
    read(data);
}

}  // namespace ui::guild::StructDef
