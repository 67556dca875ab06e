/*
 * Declares the fields of the take answer, then reads them and the item records behind them. With
 * no array the fields stay declared but unread.
 */
#include "ui/mail/MsgDef/stMailGetItemRetDecoder.h"

#include "network/CountedTail.h"

namespace ui::mail::MsgDef {

stMailGetItemRetDecoder::stMailGetItemRetDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("bterrorcode", TYPE_BYTE);
    AddProperty("dwMailID", TYPE_DWORD);
    AddProperty("wReveivedItem", TYPE_WORD);
    AddProperty("btGoldType", TYPE_BYTE);
    AddProperty("dwGold", TYPE_DWORD);
    AddProperty("i64itemid", TYPE_INT64);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stMailGetItemRetDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // The lambda is handed over so that nCount is looked up in this message, and the records made
    // from it land in items.
    return network::CountedTail::readWithRecords(
        *this, data, [](StructBase& m) -> int64_t { return m.GetValue("nCount").toInt(); }, items);
}

void stMailGetItemRetDecoder::Clear() {
    network::CountedTail::clearRecords(items);
    Struct::Clear();
}

}  // namespace ui::mail::MsgDef
