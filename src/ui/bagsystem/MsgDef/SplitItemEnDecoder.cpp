/*
 * One layout serves request and answer, so the command number is set even without data: 8 + 4 + 8
 * + 4 = 24 bytes.
 */
#include "ui/bagsystem/MsgDef/SplitItemEnDecoder.h"

namespace ui::bagsystem::MsgDef {

SplitItemEnDecoder::SplitItemEnDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nErrorCode", TYPE_INT);
    AddProperty("i64Id", TYPE_INT64);
    AddProperty("nCount", TYPE_INT);
    read(data);
    setCmd(value);
}

}  // namespace ui::bagsystem::MsgDef
