// The result of a post change (0x2A10, 101 bytes): who set it, the member, the post and whether
// it was changed.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildChangePowerLvlRet : public network::Struct {
public:
    static constexpr int value = 0x2A10;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGlobalGuildChangePowerLvlRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
