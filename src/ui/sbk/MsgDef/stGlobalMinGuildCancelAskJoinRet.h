// The result of a withdrawal (0x2C16, 1 byte): the error code (0: success).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stGlobalMinGuildCancelAskJoinRet : public network::Struct {
public:
    static constexpr int value = 0x2C16;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGlobalMinGuildCancelAskJoinRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::sbk::MsgDef
