// The login server's answer to the pre-login (0x0102, 40 bytes): passkey is the per-connection
// key mixed into the password digest of the login request; the other fields are carried unused.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines {

class PreAuthDecoder : public network::Struct {
public:
    static constexpr int value = 0x0102;

    explicit PreAuthDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines
