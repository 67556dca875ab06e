/*
 * Shares one layout between request and answer; the code takes one byte here, not four as in the
 * split: 8 + 1 + 8 + 4 = 21.
 */
#include "ui/bagsystem/MsgDef/stCretForsakeItemEnDeCoder.h"

namespace ui::bagsystem::MsgDef {

stCretForsakeItemEnDeCoder::stCretForsakeItemEnDeCoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("i64Id", TYPE_INT64);
    AddProperty("dwGoldNum", TYPE_INT);
    read(data);
    setCmd(value);
}

}  // namespace ui::bagsystem::MsgDef
