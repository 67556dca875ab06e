// The login request (0x0103): the part common to both of its forms, 201 bytes. It is always sent
// as one of its subclasses, NormalUserLogin (password login) or TradeUserLogin (platform-ticket
// login), whose body follows at offset 201.
#pragma once

#include "network/Struct.h"

namespace MsgDefines {

class LoginEncoder : public network::Struct {
public:
    static constexpr int value = 0x0103;

    LoginEncoder();
};

}  // namespace MsgDefines
