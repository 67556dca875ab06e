/*
 * Sizes the detail field from the bytes received, then parses those same bytes twice: once into a
 * stMailDetail, once into the message's own fields.
 */
#include "ui/mail/MsgDef/stMailQueryDetailRetDecoder.h"

#include "network/CountedTail.h"
#include "rt/Error.h"

namespace ui::mail::MsgDef {

stMailQueryDetailRetDecoder::stMailQueryDetailRetDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("bterrorcode", TYPE_BYTE);
    const uint32_t bytes = data ? network::CountedTail::available(*data) : kDetailAt + stMailDetail::kSize;
    // The detail's width comes from the message, checked before the field is declared.
    if (bytes < static_cast<uint32_t>(kDetailAt + stMailDetail::kSize)) rt::throwIndexOutOfBounds();
    // With one attachment the message has 9 + 711 + 636 = 1356 bytes, so this field is 1347 wide.
    AddProperty("MailDetail", TYPE_BYTES, static_cast<int>(bytes - kDetailAt));
    read(data);
}

int stMailQueryDetailRetDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    const uint32_t at = data->position();
    if (network::CountedTail::available(*data) < static_cast<uint32_t>(size())) rt::throwIndexOutOfBounds();
    // The new detail is built aside, so a throw while reading it leaves the previous MailDetail in
    // place and the position back at the start.
    auto detail = std::make_shared<stMailDetail>();
    data->setPosition(at + kDetailAt);
    try {
        detail->read(data);
    } catch (...) {
        data->setPosition(at);
        throw;
    }
    // Back to the start: the fixed part covers the head, the code and the detail's raw bytes, and
    // leaves the position behind them.
    data->setPosition(at);
    network::CountedTail::readFixedPart(*this, data);
    if (MailDetail) MailDetail->Clear();
    MailDetail = std::move(detail);
    return static_cast<int>(data->position());
}

void stMailQueryDetailRetDecoder::Clear() {
    if (MailDetail) MailDetail->Clear();
    MailDetail.reset();
    Struct::Clear();
}

}  // namespace ui::mail::MsgDef
