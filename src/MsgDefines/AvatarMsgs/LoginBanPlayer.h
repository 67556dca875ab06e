// The player is banned (0x0205, 12 bytes): the end of the ban in seconds since 1970.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class LoginBanPlayer : public network::Struct {
public:
    static constexpr int value = 0x0205;

    explicit LoginBanPlayer(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
