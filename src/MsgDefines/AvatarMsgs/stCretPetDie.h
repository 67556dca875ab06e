// The player's pet died or lives again (0x02AD, 13 bytes): its life state and base id.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stCretPetDie : public network::Struct {
public:
    static constexpr int value = 0x02AD;

    explicit stCretPetDie(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
