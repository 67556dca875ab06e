// A spell area is removed (0x029F, 20 bytes): its id, the caster's temporary id and the cell.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class MapMagicEventDel : public network::Struct {
public:
    static constexpr int value = 0x029F;

    explicit MapMagicEventDel(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
