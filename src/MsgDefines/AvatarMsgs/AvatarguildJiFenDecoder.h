// The player's guild points change (0x025B, 16 bytes): the points now and the change.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvatarguildJiFenDecoder : public network::Struct {
public:
    static constexpr int value = 0x025B;

    explicit AvatarguildJiFenDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
