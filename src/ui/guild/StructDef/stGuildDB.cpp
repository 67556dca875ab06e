/*
 * Declares a guild's stored fields in one constructor and reads them in another, so that a longer
 * record can add its own fields before any byte is consumed. The order of the declarations is the
 * wire layout.
 */
#include "ui/guild/StructDef/stGuildDB.h"

#include "network/CountedTail.h"
#include "network/Struct.h"

namespace ui::guild::StructDef {

stGuildDB::stGuildDB(DeclareOnly) {
    AddProperty("dwID", TYPE_DWORD);
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("dwCurExp", TYPE_DWORD);
    AddProperty("dwLevelUpExp", TYPE_DWORD);
    AddProperty("i64StoreExp", TYPE_INT64);
    AddProperty("dwShenTaLevel", TYPE_DWORD);
    AddProperty("dwShenTaCurExp", TYPE_DWORD);
    AddProperty("dwShenTaMaxExp", TYPE_DWORD);
    AddProperty("dwMaxPlayerCount", TYPE_DWORD);
    AddProperty("szNotice", TYPE_STRING, 512);
    // Takes 8 bytes as a double, unlike the 4-byte fields around it; the total of 2160 depends on
    // it.
    AddProperty("dwMasterOnlyId", TYPE_DOUBLE);
    AddProperty("dwCreateTime", TYPE_DWORD);
    AddProperty("dwWeekFieldBoss", TYPE_DWORD);
    AddProperty("dwWeekGuildBoss", TYPE_DWORD);
    AddProperty("dwJoinNeedLvl", TYPE_DWORD);
    AddProperty("szJoinNotice", TYPE_STRING, 512);
    AddProperty("szAliaNames", TYPE_STRING, 1024);
}

// Delegates the declarations, then reads; a derived record skips this constructor, which would
// read too early.
stGuildDB::stGuildDB(const std::shared_ptr<rt::ByteArray>& data) : stGuildDB(DeclareOnly{}) {
    read(data);
}

int stGuildDB::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    network::CountedTail::readFixedPart(*this, data);
    return size();
}

}  // namespace ui::guild::StructDef
