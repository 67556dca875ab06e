// The player's gold changes (0x0236, 17 bytes): the new amount, the change, and whether the
// carried amount is at its limit.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class GoldChangeDecoder : public network::Struct {
public:
    static constexpr int value = 0x0236;

    explicit GoldChangeDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
