// The latency probe (0x011E, 9 bytes), sent by the game screen every 3000 ms in game and answered
// by the server with the same id. Built without bytes it is ready to send; built with bytes it
// reads them.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines {

class stCretPing : public network::Struct {
public:
    static constexpr int value = 0x011E;

    explicit stCretPing(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines
