/*
 * Declares the container ahead of the id, the order of the bytes, then reads: 8 + 1 + 8 = 17.
 */
#include "ui/bagsystem/MsgDef/BagItemDeleteDecoder.h"

namespace ui::bagsystem::MsgDef {

BagItemDeleteDecoder::BagItemDeleteDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btPosition", TYPE_CHAR);
    AddProperty("i64Id", TYPE_INT64);
    read(data);
}

}  // namespace ui::bagsystem::MsgDef
