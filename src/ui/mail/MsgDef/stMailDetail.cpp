/*
 * Declares the fixed fields of an opened mail in message order, then reads them from the given
 * array, followed by the item records that nCount announces. The same read serves the constructor
 * and stMailQueryDetailRetDecoder, which calls it on an empty detail.
 */
#include "ui/mail/MsgDef/stMailDetail.h"

#include "network/CountedTail.h"
#include "network/Struct.h"

namespace ui::mail::MsgDef {

stMailDetail::stMailDetail(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("dwMailID", TYPE_DWORD);
    AddProperty("dwSenderID", TYPE_DOUBLE);
    AddProperty("dwReceiverID", TYPE_DOUBLE);
    AddProperty("szSenderName", TYPE_STRING, name);
    AddProperty("szReceiverName", TYPE_STRING, name);
    AddProperty("tSendTime", TYPE_DWORD);
    AddProperty("szTitle", TYPE_STRING, 64);
    AddProperty("szNotice", TYPE_STRING, 512);
    AddProperty("boRead", TYPE_BOOL);
    AddProperty("btGoldType", TYPE_BYTE);
    AddProperty("dwGold", TYPE_DWORD);
    AddProperty("wReveivedItem", TYPE_WORD);
    AddProperty("boSystem", TYPE_BOOL);
    AddProperty("boPaid", TYPE_BOOL);
    AddProperty("boReturn", TYPE_BOOL);
    AddProperty("nCount", TYPE_INT);
    // Must follow the declarations: the read fills the fields declared above, and nCount among
    // them sizes the tail.
    read(data);
}

int stMailDetail::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // One whole fixed part must be present before any field is read.
    network::CountedTail::checkRecords(*data, 1, kSize);
    return network::CountedTail::readWithRecords(
        *this, data, [](StructBase& m) -> int64_t { return m.GetValue("nCount").toInt(); }, items);
}

void stMailDetail::Clear() {
    // The records go first, then the fields, nCount included.
    network::CountedTail::clearRecords(items);
    StructBase::Clear();
}

}  // namespace ui::mail::MsgDef
