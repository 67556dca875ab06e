// A creature leaves sight (0x0203, 14 bytes): its temporary id, how it left and its kind. The
// creature family takes it from the message pool.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvaterInSightDecreationDecoder : public network::Struct {
public:
    static constexpr int value = 0x0203;

    explicit AvaterInSightDecreationDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
