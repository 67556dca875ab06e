// A spell area is laid on a cell (0x029E, 24 bytes): its id, the caster's temporary id, the cell
// and its time.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class MapMagicEventAdd : public network::Struct {
public:
    static constexpr int value = 0x029E;

    explicit MapMagicEventAdd(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
