// One mail's content (0x0809): a result code (bterrorcode), then MailDetail, the rest of the
// message: one stMailDetail (711 bytes and its attachments), read into the member MailDetail.
// The field is as wide as the message's bytes after the code (the message's length less 9).
// A message shorter than the head, the code and the detail's fixed part, or a detail whose
// attachment count its bytes do not hold, throws RangeError 2006 and keeps no detail.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/mail/MsgDef/stMailDetail.h"

namespace ui::mail::MsgDef {

class stMailQueryDetailRetDecoder : public network::Struct {
public:
    static constexpr int value = 0x0809;
    // The head and the code before the detail.
    static constexpr int kDetailAt = 9;

    // Without bytes the detail field is as wide as a detail without attachments.
    explicit stMailQueryDetailRetDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the code and the detail from data's position; answers the position after them.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and its detail.
    void Clear() override;

    std::shared_ptr<stMailDetail> MailDetail;
};

}  // namespace ui::mail::MsgDef
