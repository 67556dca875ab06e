// The answer to a role selection (0x0108, 343 bytes): on nErrorCode 0 the client leaves the login
// server for the game server at szTGWip, or at the dotted form of ip when szTGWip is empty, and
// port; szName, gamesvr_id_type, dwUserOnlyId and btmapsubline become session values.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines {

class SelectAvaterDecoder : public network::Struct {
public:
    static constexpr int value = 0x0108;

    explicit SelectAvaterDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines
