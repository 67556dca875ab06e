/*
 * Reads a count and its log entries into an optional list, which is created by a read and dropped
 * by Clear.
 */
#include "ui/guild/MsgDef/stGuildDonateItemLogRet.h"

#include "network/CountedTail.h"

namespace ui::guild::MsgDef {

stGuildDonateItemLogRet::stGuildDonateItemLogRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btError", TYPE_BYTE);
    AddProperty("nCount", TYPE_DWORD);
    read(data);
}

int stGuildDonateItemLogRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    if (!stZeroArray) stZeroArray.emplace();
    // The count stays unsigned on its way to 64 bits: 0xFFFFFFFF becomes 4294967295, not -1.
    return network::CountedTail::readWithRecords<StructDef::stDonateLog>(
        *this, data,
        [](StructBase& m) -> int64_t { return static_cast<int64_t>(m.GetValue("nCount").toUint()); },
        *stZeroArray);
}

void stGuildDonateItemLogRet::Clear() {
    Struct::Clear();
    // Clears the entries while the list still holds them; after the reset they are out of reach
    // here.
    if (stZeroArray) network::CountedTail::clearRecords(*stZeroArray);
    stZeroArray.reset();
}

}  // namespace ui::guild::MsgDef
