// The result of an invitation, for the invited player (0x2816): btErrorCode 0 on success.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::team::MsgDef {

class TeamInvitePlayerDecoder : public network::Struct {
public:
    static constexpr int value = 10262;

    // Reads the received message from the bytes (none: an empty message).
    explicit TeamInvitePlayerDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
