// A creature is hit (0x0297, 42 bytes): the creature hit and the attacker, score, power and kind
// of the damage, HP after the hit and its maximum, the kinds of the fight command and the skill
// (an INT, though named as a word).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvaterBeatenDecoder : public network::Struct {
public:
    static constexpr int value = 0x0297;

    explicit AvaterBeatenDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
