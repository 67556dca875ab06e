/*
 * Declares the result code and row count, then reads both and the rows that follow into mails.
 */
#include "ui/mail/MsgDef/stMailQueryRetDecoder.h"

#include "network/CountedTail.h"

namespace ui::mail::MsgDef {

stMailQueryRetDecoder::stMailQueryRetDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("bterrorcode", TYPE_BYTE);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stMailQueryRetDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // The count comes from this message's own nCount, so that field has to be declared before the
    // constructor calls read.
    return network::CountedTail::readWithRecords(
        *this, data, [](StructBase& m) -> int64_t { return m.GetValue("nCount").toInt(); }, mails);
}

void stMailQueryRetDecoder::Clear() {
    network::CountedTail::clearRecords(mails);
    Struct::Clear();
}

}  // namespace ui::mail::MsgDef
