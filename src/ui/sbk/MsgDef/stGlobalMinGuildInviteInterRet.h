// An invitation into a battle team (0x2C1A, 97 bytes), both ways: the server names the inviter and
// the team; the client answers with btAgree 1 (agree) or 0 (refuse), the two names sent back as
// they came.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stGlobalMinGuildInviteInterRet : public network::Struct {
public:
    static constexpr int value = 0x2C1A;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stGlobalMinGuildInviteInterRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::sbk::MsgDef
