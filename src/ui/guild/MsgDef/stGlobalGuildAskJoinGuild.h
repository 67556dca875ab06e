// An application to join a guild (0x2A06, 103 bytes): the applicant's name, sex, job, level,
// whether online (the client fills only the names) and the guild.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildAskJoinGuild : public network::Struct {
public:
    static constexpr int value = 0x2A06;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stGlobalGuildAskJoinGuild(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
