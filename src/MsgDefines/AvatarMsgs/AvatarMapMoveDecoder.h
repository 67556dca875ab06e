// A creature is placed on a cell without walking (0x0221, 20 bytes): its temporary id, the kind of
// move, facing and the cell.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvatarMapMoveDecoder : public network::Struct {
public:
    static constexpr int value = 0x0221;

    explicit AvatarMapMoveDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
