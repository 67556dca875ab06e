/*
 * Lays out the item-use answer in wire order, then reads it: 8 head bytes + 1 + 8 = 17.
 */
#include "ui/bagsystem/MsgDef/AvatarUseItemDecoder.h"

namespace ui::bagsystem::MsgDef {

AvatarUseItemDecoder::AvatarUseItemDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("i64id", TYPE_INT64);
    read(data);
}

}  // namespace ui::bagsystem::MsgDef
