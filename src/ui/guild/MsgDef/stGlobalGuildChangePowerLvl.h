// Sets a member's post (0x2A0F, 52 bytes): the member and the new post.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildChangePowerLvl : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stGlobalGuildChangePowerLvl(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
