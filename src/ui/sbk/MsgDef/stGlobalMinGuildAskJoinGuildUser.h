// Asks for one page of the applicants to the player's battle team (0x2C0F, 4 bytes).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stGlobalMinGuildAskJoinGuildUser : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stGlobalMinGuildAskJoinGuildUser(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::sbk::MsgDef
