// Invites the named player into the sender's guild (0x2A40); nError is the server's answer code.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildInviteInter : public network::Struct {
public:
    static constexpr int value = 0x2A40;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stGlobalGuildInviteInter(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
