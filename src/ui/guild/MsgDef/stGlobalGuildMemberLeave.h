// Leaving the guild (btType 0) or expelling the member szName (btType 1) (0x2A16, 97 bytes); the
// leader's name is sent empty. A received copy is decoded and ignored.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildMemberLeave : public network::Struct {
public:
    static constexpr int value = 0x2A16;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stGlobalGuildMemberLeave(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
