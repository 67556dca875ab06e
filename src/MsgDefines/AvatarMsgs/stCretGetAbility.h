// The abilities of a creature the player looks at (0x02AF, 184 bytes): its temporary id and the
// ability record (field TargetAbility, bound, as ability).
#pragma once

#include <memory>

#include "StructDefines/stARpgAbility.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stCretGetAbility : public network::Struct {
public:
    static constexpr int value = 0x02AF;

    explicit stCretGetAbility(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // Clears the message and drops ability.
    void Clear() override;

    std::shared_ptr<StructDefines::stARpgAbility> ability;
};

}  // namespace MsgDefines::AvatarMsgs
