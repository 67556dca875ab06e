/*
 * Reads a search answer in two steps, the fixed fields and then as many offers as nCount gives,
 * and clears both together.
 */
#include "ui/consignSales/MsgDef/stConsignSearchRet.h"

#include "network/CountedTail.h"

namespace ui::consignSales::MsgDef {

stConsignSearchRet::stConsignSearchRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nTotalSize", TYPE_INT);
    AddProperty("nCurPage", TYPE_INT);
    AddProperty("btType", TYPE_BYTE);
    AddProperty("nCount", TYPE_INT);
    // The fields must be declared before this read, which does nothing without data.
    read(data);
}

int stConsignSearchRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithRecords(
        *this, data, [](StructBase& m) -> int64_t { return m.GetValue("nCount").toInt(); },
        consignItems);
}

void stConsignSearchRet::Clear() {
    Struct::Clear();
    network::CountedTail::clearRecords(consignItems);
}

}  // namespace ui::consignSales::MsgDef
