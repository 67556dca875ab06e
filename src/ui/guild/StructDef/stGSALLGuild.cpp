/*
 * Declares a flat guild record and fills it from the array's current position.
 */
#include "ui/guild/StructDef/stGSALLGuild.h"

#include "network/CountedTail.h"

namespace ui::guild::StructDef {

stGSALLGuild::stGSALLGuild(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwGuildId", TYPE_DWORD);
    // The name has a fixed 48 bytes; with three 4-byte fields that makes the 60 of kSize.
    AddProperty("szGuildName", TYPE_STRING, 48);
    AddProperty("dwGuildLevel", TYPE_DWORD);
    AddProperty("dwCurGuildPlayerCount", TYPE_DWORD);
    read(data);
}

int stGSALLGuild::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    network::CountedTail::readFixedPart(*this, data);
    return size();
}

}  // namespace ui::guild::StructDef
