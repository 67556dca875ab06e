// The mail list (0x0802, 13 bytes and the rows): a result code (bterrorcode: 0 the list, 15 an
// empty mailbox, else refused), nCount, then nCount rows of 124 bytes (stMailSummary) read into
// mails. A count beyond the bytes received throws RangeError 2006 before any row is made.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/mail/MsgDef/stMailSummary.h"

namespace ui::mail::MsgDef {

class stMailQueryRetDecoder : public network::Struct {
public:
    static constexpr int value = 0x0802;

    explicit stMailQueryRetDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // The fixed part, then the rows; answers the position after them (0 without data).
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and every row, and empties mails.
    void Clear() override;

    std::vector<std::shared_ptr<stMailSummary>> mails;
};

}  // namespace ui::mail::MsgDef
