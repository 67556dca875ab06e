/*
 * Declares one relation-list entry and reads it at the array's current position, so entries can be
 * read one after another.
 */
#include "ui/friend/StructDef/stRelationInfo.h"

#include "StructDefines/PlatformMarks.h"
#include "network/CountedTail.h"
#include "network/Struct.h"

namespace ui::friend_::StructDef {

stRelationInfo::stRelationInfo(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    // Kept as raw bytes because a double holds whole numbers exactly just up to 2^53, too few for
    // a 64-bit id.
    AddProperty("dwOnlyId", TYPE_BYTES, 8);
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("fuchou", TYPE_INT);
    AddProperty("Killed", TYPE_INT);
    AddProperty("tAddTime", TYPE_DWORD);
    AddProperty("nRelationDegree", TYPE_INT);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("btState", TYPE_BYTE);
    AddProperty("tOfflineTime", TYPE_DWORD);
    AddProperty("btLocationState", TYPE_BYTE);
    AddProperty("mapname", TYPE_STRING, name);
    // The marks sit between the map name and the guild name; moving this call would shift the
    // guild name's bytes.
    StructDefines::declarePlatformMarks(*this);
    AddProperty("guildname", TYPE_STRING, name);
    read(data);
}

int stRelationInfo::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    network::CountedTail::readFixedPart(*this, data);
    return size();
}

}  // namespace ui::friend_::StructDef
