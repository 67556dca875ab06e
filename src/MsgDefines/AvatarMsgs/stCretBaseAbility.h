// A creature's abilities (0x0249, 184 bytes): its temporary id and the ability record (Ability,
// bound).
#pragma once

#include <memory>

#include "StructDefines/stARpgAbility.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stCretBaseAbility : public network::Struct {
public:
    static constexpr int value = 0x0249;

    explicit stCretBaseAbility(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // Clears the message and drops Ability.
    void Clear() override;

    std::shared_ptr<StructDefines::stARpgAbility> Ability;
};

}  // namespace MsgDefines::AvatarMsgs
