// The position of a player (0x280E); the client ignores it.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::team::MsgDef {

class UpdateAvaterLocationDecoder : public network::Struct {
public:
    static constexpr int value = 10254;

    // Reads the received message from the bytes (none: an empty message).
    explicit UpdateAvaterLocationDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
