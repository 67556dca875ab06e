// Asks for the guild's members (0x2A0B, 6 bytes): page 1, btType 1, and whether members who are
// offline are included.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildMemberList : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stGlobalGuildMemberList(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
