// The player's bound coins change (0x0259, 16 bytes): the amount now and the change.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class OriginalBindCoinChangeDecoder : public network::Struct {
public:
    static constexpr int value = 0x0259;

    explicit OriginalBindCoinChangeDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
