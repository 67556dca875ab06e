// The result of a battle team's creation (0x2C02, 6 bytes): the step answered (0: a creation), the new
// team's id and the error code (0: success).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stCreatMinGlobalGuildRet : public network::Struct {
public:
    static constexpr int value = 0x2C02;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stCreatMinGlobalGuildRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::sbk::MsgDef
