// The result of changing the team type (0x2821): btErrorCode 0 on success, and the type.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::team::MsgDef {

class TeamBaseInfoDecoder : public network::Struct {
public:
    static constexpr int value = 10273;

    // Reads the received message from the bytes (none: an empty message).
    explicit TeamBaseInfoDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
