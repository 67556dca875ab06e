// The player's team changed (0x2814): the team id (16 bits only), whether the player leads it, the member count.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::team::MsgDef {

class stGlobalPlayerGroupChange : public network::Struct {
public:
    static constexpr int value = 10260;

    // Reads the received message from the bytes (none: an empty message).
    explicit stGlobalPlayerGroupChange(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
