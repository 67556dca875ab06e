// Creates a battle team (0x2C01, 49 bytes): btOPType 0 and the team's name.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stCreatMinGlobalGuild : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stCreatMinGlobalGuild(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::sbk::MsgDef
