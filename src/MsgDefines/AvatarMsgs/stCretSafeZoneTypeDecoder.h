// The player's safe-zone state (0x02AB, 12 bytes): a four-byte value, though its name begins with
// bt.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stCretSafeZoneTypeDecoder : public network::Struct {
public:
    static constexpr int value = 0x02AB;

    explicit stCretSafeZoneTypeDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
