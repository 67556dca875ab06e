/*
 * Declares the guild record in wire order and fills it in one read.
 */
#include "ui/guild/StructDef/stGSGuildInfo.h"

#include "network/CountedTail.h"
#include "network/Struct.h"

namespace ui::guild::StructDef {

stGSGuildInfo::stGSGuildInfo(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("dwGuildId", TYPE_DWORD);
    AddProperty("dwGuildLevel", TYPE_DWORD);
    AddProperty("dwPowerLeve", TYPE_DWORD);
    AddProperty("szGuildName", TYPE_STRING, name);
    AddProperty("dwCurExp", TYPE_DWORD);
    AddProperty("dwLevelUpExp", TYPE_DWORD);
    // This 8-byte value closes the layout: five 4-byte fields, the 48-byte name and 8 make 76.
    AddProperty("i64StoreExp", TYPE_INT64);
    read(data);
}

int stGSGuildInfo::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    network::CountedTail::readFixedPart(*this, data);
    // Answers the record's length, not a position in the array.
    return size();
}

}  // namespace ui::guild::StructDef
