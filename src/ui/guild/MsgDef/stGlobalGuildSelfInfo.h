// Asks for the player's own member record (0x2A2E): the message head alone.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildSelfInfo : public network::Struct {
public:
    static constexpr int Value = 0x2A2E;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stGlobalGuildSelfInfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
