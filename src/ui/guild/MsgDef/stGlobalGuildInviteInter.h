// A guild invitation (0x2A40, 52 bytes), both ways: the client invites szName (nError 0); the
// server answers with the result in nError (1 to 3 are failures).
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
