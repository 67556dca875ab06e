// Asks for the guilds the player has applied to (0x2A12): the message head alone.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildGetAskJoinList : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stGlobalGuildGetAskJoinList(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
