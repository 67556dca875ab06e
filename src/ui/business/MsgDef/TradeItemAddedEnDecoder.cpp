/*
 * Declares the message around an embedded item structure, then reads it and sets the command
 * number.
 */
#include "ui/business/MsgDef/TradeItemAddedEnDecoder.h"

namespace ui::business::MsgDef {

TradeItemAddedEnDecoder::TradeItemAddedEnDecoder(const std::shared_ptr<rt::ByteArray>& data)
    : Item(std::make_shared<StructDefines::stItem>()) {
    AddProperty("dwAddPlayerId", TYPE_INT);
    AddProperty("dwGold", TYPE_INT);
    AddProperty("dwRmbGold", TYPE_INT);
    // Item is made in the initializer list because its size and the object itself are needed here.
    AddProperty("Item", TYPE_BYTES, Item->size(), Item);
    AddProperty("nNum", TYPE_INT);
    read(data);
    setCmd(value);
}

void TradeItemAddedEnDecoder::Clear() {
    Struct::Clear();
    Item.reset();
}

}  // namespace ui::business::MsgDef
