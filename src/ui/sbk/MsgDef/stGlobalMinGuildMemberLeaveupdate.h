// The battle team's membership changed (0x2C18, 1 byte): 1 the members are asked for again, 0 the
// player has no team any more.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stGlobalMinGuildMemberLeaveupdate : public network::Struct {
public:
    static constexpr int value = 0x2C18;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGlobalMinGuildMemberLeaveupdate(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::sbk::MsgDef
