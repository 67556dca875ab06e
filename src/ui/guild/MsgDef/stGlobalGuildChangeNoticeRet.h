// The result of a notice change (0x2A15, 2 bytes): a type the client does not use and the error
// code (0: success).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildChangeNoticeRet : public network::Struct {
public:
    static constexpr int Value = 0x2A15;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGlobalGuildChangeNoticeRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
