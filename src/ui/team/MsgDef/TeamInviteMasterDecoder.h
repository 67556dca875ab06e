// The result of an invitation, for the inviter (0x2815): btErrorCode 0 on success.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::team::MsgDef {

class TeamInviteMasterDecoder : public network::Struct {
public:
    static constexpr int value = 10261;

    // Reads the received message from the bytes (none: an empty message).
    explicit TeamInviteMasterDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
