// Asks for the guild storage's donation log (0x2B0A): the message head alone.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGuildDonateItemLog : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stGuildDonateItemLog(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
