/*
 * Declares the fields of one list row and, when given an array, reads exactly one row from it.
 */
#include "ui/mail/MsgDef/stMailSummary.h"

#include "network/CountedTail.h"
#include "network/Struct.h"

namespace ui::mail::MsgDef {

stMailSummary::stMailSummary(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwMailID", TYPE_DWORD);
    AddProperty("szSenderName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("szTitle", TYPE_STRING, 64);
    AddProperty("boRead", TYPE_BOOL);
    AddProperty("boAccessory", TYPE_BOOL);
    AddProperty("boPaid", TYPE_BOOL);
    AddProperty("tSendTime", TYPE_DWORD);
    AddProperty("boSystem", TYPE_BOOL);
    if (!data) return;
    // The length check comes before the read, so a short array throws with no field filled: 4 + 48
    // + 64 + 8 = 124 bytes are needed.
    network::CountedTail::checkRecords(*data, 1, kSize);
    network::CountedTail::readFixedPart(*this, data);
}

}  // namespace ui::mail::MsgDef
