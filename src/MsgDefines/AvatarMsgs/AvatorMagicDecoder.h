// A creature attacks or casts (0x0233, 27 bytes): its temporary id, the cell, the kinds of the
// fight command, direction, the skill and its level, and the error code (0 when the cast
// succeeded).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvatorMagicDecoder : public network::Struct {
public:
    static constexpr int value = 0x0233;

    explicit AvatorMagicDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
