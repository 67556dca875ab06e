// The announcement of new mail (0x0804, 12 bytes): dwCount, the number of mails that arrived.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::mail::MsgDef {

class stMailGetNewMailDecoder : public network::Struct {
public:
    static constexpr int value = 0x0804;

    explicit stMailGetNewMailDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::mail::MsgDef
