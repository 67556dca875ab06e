// The game server's answer to the game-server login (0x0106, 44 bytes): nErrorCode 0 on success.
// The other fields are carried unused.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines {

class stUserReLoginRet : public network::Struct {
public:
    static constexpr int value = 0x0106;

    explicit stUserReLoginRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines
