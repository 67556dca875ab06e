// The server's heartbeat check (0xFFFE): when isneedACK is not 0 the client answers with a
// HeartbeatCheckEncoder carrying the same checknum.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines {

class HeartbeatCheckDecoder : public network::Struct {
public:
    static constexpr int value = 0xFFFE;

    explicit HeartbeatCheckDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines
