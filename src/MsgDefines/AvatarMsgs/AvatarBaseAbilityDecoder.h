// The player's base values (0x0240, 130 bytes): level and experience, HP and MP, the currencies
// (gold an INT), achievement points, spirit, soul and kill values, fighting mode, honour and guild
// contribution, fame, diamonds, inner power, fight power and bound money.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvatarBaseAbilityDecoder : public network::Struct {
public:
    static constexpr int value = 0x0240;

    explicit AvatarBaseAbilityDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
