/*
 * Declares the team record field by field and fills it from a byte array, as a record of its own
 * or as the base of a longer one.
 */
#include "ui/sbk/MsgDef/stMinGuildBase.h"

#include "network/CountedTail.h"
#include "network/Struct.h"

namespace ui::sbk::MsgDef {

stMinGuildBase::stMinGuildBase(DeclareOnly) {
    // Two names of 48 bytes and 24 bytes of numbers make the 120 of kSize.
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("dwID", TYPE_DWORD);
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("i64MasterOnlyId", TYPE_INT64);
    AddProperty("dwCreateTime", TYPE_DWORD);
    AddProperty("dwMaxPlayerCount", TYPE_DWORD);
    AddProperty("szAliaNames", TYPE_STRING, name);
}

stMinGuildBase::stMinGuildBase(const std::shared_ptr<rt::ByteArray>& data) : stMinGuildBase(DeclareOnly{}) {
    read(data);
}

int stMinGuildBase::read(const std::shared_ptr<rt::ByteArray>& data) {
    // Null leaves the declared fields unread and returns 0.
    if (!data) return 0;
    network::CountedTail::readFixedPart(*this, data);
    return size();
}

}  // namespace ui::sbk::MsgDef
