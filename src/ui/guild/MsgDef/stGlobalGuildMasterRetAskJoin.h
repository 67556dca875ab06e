// The leader's answer to an application (0x2A08, 150 bytes): the applicant, the leader (sent
// empty), the guild and its id, whether accepted, and an error code (sent 0). A received copy is
// decoded and ignored.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildMasterRetAskJoin : public network::Struct {
public:
    static constexpr int value = 0x2A08;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stGlobalGuildMasterRetAskJoin(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
