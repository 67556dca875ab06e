// The result of the captain's answer (0x2C17, 2 bytes): the error code and the answered
// applicant's place in the shown list.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stGlobalMinGuildMasterRetAskJoinRet : public network::Struct {
public:
    static constexpr int value = 0x2C17;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGlobalMinGuildMasterRetAskJoinRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::sbk::MsgDef
