/*
 * Declares the player and item ids before read; setCmd runs last, so a sent message carries
 * 0x0409.
 */
#include "ui/business/MsgDef/stRemoveTradeItem.h"

namespace ui::business::MsgDef {

stRemoveTradeItem::stRemoveTradeItem(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwAddPlayerId", TYPE_INT);
    AddProperty("i64ItemID", TYPE_INT64);
    read(data);
    setCmd(value);
}

}  // namespace ui::business::MsgDef
