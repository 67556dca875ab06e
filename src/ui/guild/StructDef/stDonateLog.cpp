/*
 * Lays out a log entry in wire order, its item bound to a field, then fills it from the bytes.
 */
#include "ui/guild/StructDef/stDonateLog.h"

#include "network/CountedTail.h"
#include "network/Struct.h"

namespace ui::guild::StructDef {

stDonateLog::stDonateLog(const std::shared_ptr<rt::ByteArray>& data)
    : item(std::make_shared<StructDefines::stItem>()) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("btAction", TYPE_BYTE);
    // Name, action and time take 53 bytes, so the item has to take 636 to make up the 689 of
    // kSize.
    AddProperty("item", TYPE_BYTES, item->size(), item);
    AddProperty("dwTime", TYPE_DWORD);
    read(data);
}

int stDonateLog::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    network::CountedTail::readFixedPart(*this, data);
    return size();
}

void stDonateLog::Clear() {
    StructBase::Clear();
    item.reset();
}

}  // namespace ui::guild::StructDef
