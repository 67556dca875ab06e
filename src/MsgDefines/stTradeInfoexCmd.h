// The channel information message (0x0114, 136 bytes), never sent. Its static szadchannelsid()
// gives the channel text that the login fields carry: the application id, "*" and the
// application version.
#pragma once

#include <string>

#include "network/Struct.h"

namespace MsgDefines {

class stTradeInfoexCmd : public network::Struct {
public:
    static constexpr int value = 0x0114;
    // The text szadchannelsid() made last ("duvoduv" until then).
    static std::string _szadchannelsid;

    stTradeInfoexCmd();

    // Works out the channel text, keeps it in _szadchannelsid and answers it.
    static const std::string& szadchannelsid();
};

}  // namespace MsgDefines
