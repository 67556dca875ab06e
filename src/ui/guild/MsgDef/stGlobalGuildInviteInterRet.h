// An invitation into a guild (0x2A41, 97 bytes), both ways: the server names the inviter and the
// guild; the client answers with btAgree 1 (accept) or 2 (refuse), echoing both names.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildInviteInterRet : public network::Struct {
public:
    static constexpr int value = 0x2A41;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stGlobalGuildInviteInterRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
