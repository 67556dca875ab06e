/*
 * Reads two fixed fields and then as many item records as the second one announces.
 */
#include "ui/business/MsgDef/TradeCompleteDecoder.h"

#include <algorithm>

#include "network/CountedTail.h"

namespace ui::business::MsgDef {

TradeCompleteDecoder::TradeCompleteDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwGold", TYPE_INT);
    AddProperty("itemid2count", TYPE_INT);
    read(data);
}

int TradeCompleteDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    // Null data, the constructor's default, reads nothing and answers position 0.
    if (!data) return 0;
    // A negative count means no records: -3 becomes 0.
    return network::CountedTail::readWithRecords(
        *this, data,
        [](StructBase& m) -> int64_t { return std::max(0, m.GetValue("itemid2count").toInt()); },
        items);
}

void TradeCompleteDecoder::Clear() {
    Struct::Clear();
    items.clear();
}

}  // namespace ui::business::MsgDef
