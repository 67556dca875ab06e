// The result of an application (0x2A07, 5 bytes): the error code (0: registered) and a count the
// client does not use.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildAskJoinGuildRet : public network::Struct {
public:
    static constexpr int value = 0x2A07;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGlobalGuildAskJoinGuildRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
