/*
 * Describes one offer as a fixed record with a nested item, and reads offers that lie back to back
 * in a byte array.
 */
#include "ui/consignSales/StructDef/stConsignItem.h"

#include <cstdint>

namespace ui::consignSales::StructDef {

stConsignItem::stConsignItem(const std::shared_ptr<rt::ByteArray>& data)
    : st(std::make_shared<StructDefines::stItem>()) {
    // The nested item is bound to st, so its size sets the width of the first field and the
    // offsets of those behind it.
    AddProperty("item", TYPE_BYTES, st->size(), st);
    AddProperty("dwIndex", TYPE_DWORD);
    AddProperty("btConsignType", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("wType", TYPE_WORD);
    AddProperty("dwWearLevel", TYPE_DWORD);
    AddProperty("dwZhuanShenLevel", TYPE_DWORD);
    AddProperty("btRare", TYPE_BYTE);
    AddProperty("btLevel", TYPE_DWORD);
    AddProperty("dwConsignPrice", TYPE_DWORD);
    AddProperty("dwCommission", TYPE_DWORD);
    AddProperty("i64SellOnlyId", TYPE_INT64);
    AddProperty("i64BuyOnlyId", TYPE_INT64);
    AddProperty("tLeftTime", TYPE_DWORD);
    AddProperty("szSeller", TYPE_STRING, 48);
    AddProperty("tSellTime", TYPE_DWORD);
    AddProperty("szBuyer", TYPE_STRING, 48);
    AddProperty("btState", TYPE_BYTE);
    AddProperty("szSellTip", TYPE_STRING, 256);
    AddProperty("boShowSellName", TYPE_BOOL);
    read(data);
}

int stConsignItem::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    const uint32_t at = data->position();
    const int n = StructBase::read(data);
    // The position is set from the start and the length read, so an offer begun at 21 and 1090
    // bytes long leaves it at 1111.
    data->setPosition(at + static_cast<uint32_t>(n));
    return n;
}

void stConsignItem::Clear() {
    StructBase::Clear();
    st.reset();
}

}  // namespace ui::consignSales::StructDef
