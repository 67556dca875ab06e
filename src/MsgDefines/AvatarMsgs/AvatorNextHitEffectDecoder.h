// The effect of the next hit (0x0298, 22 bytes): the skill, buff or action, its time, level and
// value.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvatorNextHitEffectDecoder : public network::Struct {
public:
    static constexpr int value = 0x0298;

    explicit AvatorNextHitEffectDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
