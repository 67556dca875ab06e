// Asks for the battle teams the player has applied to (0x2C0C): the message head alone.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stGlobalMinGuildGetAskJoinList : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stGlobalMinGuildGetAskJoinList(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::sbk::MsgDef
