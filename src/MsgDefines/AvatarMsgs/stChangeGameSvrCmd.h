// The connection moves to another game server (0x020A, 384 bytes): its address and port, the map,
// the server kind, the kind of change, the map line, the zone, the address text, the account and
// the role's name. The port is read unsigned (port()).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stChangeGameSvrCmd : public network::Struct {
public:
    static constexpr int value = 0x020A;

    explicit stChangeGameSvrCmd(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // The port, 0 to 65535 (the field reads signed).
    int port() { return GetValue("port").toInt() & 0xFFFF; }
};

}  // namespace MsgDefines::AvatarMsgs
