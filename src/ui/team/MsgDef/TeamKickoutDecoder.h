// A member was removed from the team (0x2806): the removed member's id (8 bytes, low word first).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::team::MsgDef {

class TeamKickoutDecoder : public network::Struct {
public:
    static constexpr int value = 10246;

    // Reads the received message from the bytes (none: an empty message).
    explicit TeamKickoutDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
