// Asks for one battle team with its members (0x2C09, 5 bytes): btType 0 and the team's id.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stGlobalMinGuildCurGuildInfo : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stGlobalMinGuildCurGuildInfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::sbk::MsgDef
