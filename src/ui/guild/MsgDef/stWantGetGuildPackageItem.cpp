/*
 * Declares a single 64-bit id field ahead of reading, so that received bytes can fill it.
 */
#include "ui/guild/MsgDef/stWantGetGuildPackageItem.h"

namespace ui::guild::MsgDef {

stWantGetGuildPackageItem::stWantGetGuildPackageItem(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("i64ItemId", TYPE_INT64);
    setCmd(0x2B05);
    read(data);
}

}  // namespace ui::guild::MsgDef
