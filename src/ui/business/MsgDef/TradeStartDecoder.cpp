/*
 * Declares both parties' ids and levels and the kind before read, which fills these fields from
 * data.
 */
#include "ui/business/MsgDef/TradeStartDecoder.h"

namespace ui::business::MsgDef {

TradeStartDecoder::TradeStartDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwAskerID", TYPE_INT);
    AddProperty("dwAskerLevel", TYPE_INT);
    AddProperty("dwAnswerID", TYPE_INT);
    AddProperty("dwAnswerLevel", TYPE_INT);
    AddProperty("btType", TYPE_BYTE);
    read(data);
}

}  // namespace ui::business::MsgDef
