/*
 * Reads a storage's items and keeps ncount equal to the length of the list, whatever count the
 * message announced.
 */
#include "ui/guild/MsgDef/stViewGuildPackageRet.h"

#include "network/CountedTail.h"

namespace ui::guild::MsgDef {

stViewGuildPackageRet::stViewGuildPackageRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwStoretype", TYPE_BYTE);
    AddProperty("dwStoreId", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stViewGuildPackageRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // Zeroed first, so a read that throws leaves ncount at 0.
    ncount = 0;
    const int end =
        network::CountedTail::readWithSignedCount<StructDefines::stItem>(*this, data, "nCount", items);
    // An announced count of -1 yields no items, so ncount is 0.
    ncount = static_cast<int>(items.size());
    return end;
}

void stViewGuildPackageRet::Clear() {
    Struct::Clear();
    network::CountedTail::clearRecords(items);
    ncount = 0;
}

}  // namespace ui::guild::MsgDef
