/*
 * Creates the item before declaring its field, because the declaration needs both its size and the
 * object to bind.
 */
#include "ui/guild/MsgDef/stSucessGetGuildPackageItem.h"

namespace ui::guild::MsgDef {

stSucessGetGuildPackageItem::stSucessGetGuildPackageItem(const std::shared_ptr<rt::ByteArray>& data)
    : item(std::make_shared<StructDefines::stItem>()) {
    AddProperty("btError", TYPE_BYTE);
    AddProperty("item", TYPE_BYTES, item->size(), item);
    read(data);
}

void stSucessGetGuildPackageItem::Clear() {
    Struct::Clear();
    // From here on item is null.
    item.reset();
}

}  // namespace ui::guild::MsgDef
