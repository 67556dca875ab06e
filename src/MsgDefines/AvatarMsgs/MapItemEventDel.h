// An item is taken off a cell (0x029D, 20 bytes): the item's 64-bit id and the cell.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class MapItemEventDel : public network::Struct {
public:
    static constexpr int value = 0x029D;

    explicit MapItemEventDel(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
