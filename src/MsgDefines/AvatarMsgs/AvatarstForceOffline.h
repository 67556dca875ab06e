// The server drops the player (0x024B, 8 bytes, the head alone).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvatarstForceOffline : public network::Struct {
public:
    static constexpr int value = 0x024B;

    explicit AvatarstForceOffline(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
