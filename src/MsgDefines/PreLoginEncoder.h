// The pre-login (0x0101, 16 bytes), the first message on a connection to the login server. The
// check code is the setting "login.preLoginCheckCode" (0 when absent), the value the login
// server expects from its clients; fclientver is 1.
#pragma once

#include "network/Struct.h"

namespace MsgDefines {

class PreLoginEncoder : public network::Struct {
public:
    static constexpr int value = 0x0101;

    PreLoginEncoder();
};

}  // namespace MsgDefines
