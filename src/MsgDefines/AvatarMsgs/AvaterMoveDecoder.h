// A creature moved (0x021F, 27 bytes): where it stands now (location, bound), its temporary id,
// facing, light, the move's error code, step length and kind.
#pragma once

#include <memory>

#include "StructDefines/stCretLocation.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvaterMoveDecoder : public network::Struct {
public:
    static constexpr int value = 0x021F;

    explicit AvaterMoveDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // Clears the message, then location, and drops it.
    void Clear() override;

    std::shared_ptr<StructDefines::stCretLocation> location;
};

}  // namespace MsgDefines::AvatarMsgs
