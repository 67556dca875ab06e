// The player's guild contribution changes (0x0291, 16 bytes): the contribution now and the change.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvatarguildgongxianDecoder : public network::Struct {
public:
    static constexpr int value = 0x0291;

    explicit AvatarguildgongxianDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
