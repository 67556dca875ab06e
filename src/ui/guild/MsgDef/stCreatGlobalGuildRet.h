// The result of either step of a guild creation (0x2A02, 6 bytes): the step answered (3 or 0), the
// guild's id and the error code (0: success).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stCreatGlobalGuildRet : public network::Struct {
public:
    static constexpr int value = 0x2A02;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stCreatGlobalGuildRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
