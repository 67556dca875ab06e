// Withdraws an application (0x2A11, 96 bytes): the applicant (the player) and the guild.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildCancelAskJoin : public network::Struct {
public:
    static constexpr int Value = 0x2A11;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stGlobalGuildCancelAskJoin(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
