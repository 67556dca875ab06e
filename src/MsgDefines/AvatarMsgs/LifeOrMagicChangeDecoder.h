// A creature's HP and MP change (0x0234, 37 bytes): its temporary id, HP and MP now and their
// maxima, whether it is fighting, and the changes.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class LifeOrMagicChangeDecoder : public network::Struct {
public:
    static constexpr int value = 0x0234;

    explicit LifeOrMagicChangeDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
