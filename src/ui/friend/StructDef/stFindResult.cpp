/*
 * Declares one search result's fields and reads them at the array's current position.
 */
#include "ui/friend/StructDef/stFindResult.h"

#include "StructDefines/PlatformMarks.h"
#include "network/CountedTail.h"
#include "network/Struct.h"

namespace ui::friend_::StructDef {

stFindResult::stFindResult(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwOnlyId", TYPE_DOUBLE);
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("btJob", TYPE_BYTE);
    // The fields above take 8 + 48 + 4 + 1 + 1 = 62 bytes, so the marks account for the other 8 of
    // the 70.
    StructDefines::declarePlatformMarks(*this);
    read(data);
}

int stFindResult::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    network::CountedTail::readFixedPart(*this, data);
    return size();
}

}  // namespace ui::friend_::StructDef
