/*
 * Lays out the request that donates a bag item to the guild storage.
 */
#include "ui/guild/MsgDef/stBeginDonateEquip.h"

namespace ui::guild::MsgDef {

stBeginDonateEquip::stBeginDonateEquip(const std::shared_ptr<rt::ByteArray>& data) {
    // Eight bytes, so dwStoreId starts at offset 8.
    AddProperty("i64ItemId", TYPE_INT64);
    AddProperty("dwStoreId", TYPE_DWORD);
    setCmd(0x2B01);
    read(data);
}

}  // namespace ui::guild::MsgDef
