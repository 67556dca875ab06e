// Asks for one page of the applicants to the player's guild (0x2A22, 4 bytes).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildAskJoinGuildUser : public network::Struct {
public:
    static constexpr int value = 0x2A22;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stGlobalGuildAskJoinGuildUser(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
