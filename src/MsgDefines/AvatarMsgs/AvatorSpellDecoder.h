// A spell is released toward a target (0x0296, 33 bytes): the caster's and the target's temporary
// ids, the direction, the target cell, the skill and the action tick.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvatorSpellDecoder : public network::Struct {
public:
    static constexpr int value = 0x0296;

    explicit AvatorSpellDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Whether the spell is drawn as a shadow (false when created).
    bool boShadow = false;
};

}  // namespace MsgDefines::AvatarMsgs
