// The player's abilities (0x023B, 356 bytes): the temporary id, then two ability records one after
// the other, the abilities (field ability) and the fight abilities (field Fightability), both
// bound.
#pragma once

#include <memory>

#include "StructDefines/stARpgAbility.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvatorAbilityDecoder : public network::Struct {
public:
    static constexpr int value = 0x023B;

    explicit AvatorAbilityDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // Clears the message and drops ability and fightability.
    void Clear() override;

    std::shared_ptr<StructDefines::stARpgAbility> ability;
    std::shared_ptr<StructDefines::stARpgAbility> fightability;
};

}  // namespace MsgDefines::AvatarMsgs
