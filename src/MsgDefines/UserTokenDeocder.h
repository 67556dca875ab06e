// The login token (0x0109, 36 bytes) that the client presents to the game server in its
// game-server login, with its check number.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines {

class UserTokenDeocder : public network::Struct {
public:
    static constexpr int value = 0x0109;

    explicit UserTokenDeocder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines
