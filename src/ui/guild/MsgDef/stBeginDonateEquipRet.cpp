/*
 * Decodes the answer to a donation, exposing the embedded item as a record.
 */
#include "ui/guild/MsgDef/stBeginDonateEquipRet.h"

namespace ui::guild::MsgDef {

stBeginDonateEquipRet::stBeginDonateEquipRet(const std::shared_ptr<rt::ByteArray>& data)
    : item(std::make_shared<StructDefines::stItem>()) {
    AddProperty("btError", TYPE_BYTE);
    // The record must exist already: its size sets the field's width.
    AddProperty("item", TYPE_BYTES, item->size(), item);
    AddProperty("dwStoreId", TYPE_DWORD);
    read(data);
}

void stBeginDonateEquipRet::Clear() {
    Struct::Clear();
    // From here on item is null.
    item.reset();
}

}  // namespace ui::guild::MsgDef
