// A creature's life state changes (0x0246, 15 bytes): its temporary id, the kind of change, the
// new state and whether it is fighting.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class CretLifestateChangeDecoder : public network::Struct {
public:
    static constexpr int value = 0x0246;

    explicit CretLifestateChangeDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
