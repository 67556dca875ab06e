/*
 * Binds one item record into the update message, so reading the message fills that record.
 */
#include "ui/bagsystem/MsgDef/BagItemUpdateDecoder.h"

namespace ui::bagsystem::MsgDef {

BagItemUpdateDecoder::BagItemUpdateDecoder(const std::shared_ptr<rt::ByteArray>& data)
    : item(std::make_shared<StructDefines::stItem>()) {
    // The record already exists here, since its size() fixes the field's length: 8 + 1 + 636 =
    // 645.
    AddProperty("btPosition", TYPE_CHAR);
    AddProperty("item", TYPE_BYTES, item->size(), item);
    read(data);
}

void BagItemUpdateDecoder::Clear() {
    Struct::Clear();
    // The pointer is null from here on; holders of their own shared_ptr keep the record.
    item.reset();
}

}  // namespace ui::bagsystem::MsgDef
