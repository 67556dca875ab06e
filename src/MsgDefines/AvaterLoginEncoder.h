// The login to the game server (0x0105, 2303 bytes), sent when the socket connects to it, with
// the token of the login server. btReloginType is 0 from role selection or map loading, 1 for a
// reconnect in game and 2 for a change of zone.
#pragma once

#include "network/Struct.h"

namespace MsgDefines {

class AvaterLoginEncoder : public network::Struct {
public:
    static constexpr int value = 0x0105;

    AvaterLoginEncoder();
};

}  // namespace MsgDefines
