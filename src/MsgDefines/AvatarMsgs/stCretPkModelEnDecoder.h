// The fighting mode (0x02A7, 9 bytes), in both directions: the mode the player chose, and the
// server's answer with the mode in force.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stCretPkModelEnDecoder : public network::Struct {
public:
    static constexpr int value = 0x02A7;

    explicit stCretPkModelEnDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
