// An application to a battle team (0x2C06, 103 bytes): the applicant's name, sex, job and level,
// online (sent as 1) and the team applied to.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stGlobalMinGuildAskJoinGuild : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stGlobalMinGuildAskJoinGuild(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::sbk::MsgDef
