// The player gains experience (0x0237, 24 bytes): the experience now and the gain, both 64-bit.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class ExperienceUpDecoder : public network::Struct {
public:
    static constexpr int value = 0x0237;

    explicit ExperienceUpDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
