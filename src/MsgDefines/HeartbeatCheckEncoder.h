// The client's heartbeat message (0xFFFE), made with isneedACK 1.
#pragma once

#include "network/Struct.h"

namespace MsgDefines {

class HeartbeatCheckEncoder : public network::Struct {
public:
    static constexpr int value = 0xFFFE;

    HeartbeatCheckEncoder();
};

}  // namespace MsgDefines
