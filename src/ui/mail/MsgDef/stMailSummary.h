// One row of the mail list (124 bytes): the mail's id, sender and title, whether it was opened,
// whether it has attachments to take, the paid and system marks and the send time in seconds
// since 1970. Made over a received array, it reads its bytes from the position and moves the
// position past them; fewer bytes than a row throw RangeError 2006.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::mail::MsgDef {

class stMailSummary : public network::StructBase {
public:
    static constexpr int kSize = 124;

    explicit stMailSummary(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::mail::MsgDef
