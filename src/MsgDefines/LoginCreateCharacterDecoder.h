// The result of a role creation (0x012D, 113 bytes): errorcode 0 on success and the new role's
// name; szAccount and dwUserOnlyId are carried unused.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines {

class LoginCreateCharacterDecoder : public network::Struct {
public:
    static constexpr int value = 0x012D;

    explicit LoginCreateCharacterDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines
