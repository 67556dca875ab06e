// An item is laid on a cell (0x02B8, 41 bytes): the cell, the item's 64-bit id, base id, count,
// effect id and quality, and its owner's 64-bit id kept as 8 raw bytes.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class MapItemEventAdd : public network::Struct {
public:
    static constexpr int value = 0x02B8;

    explicit MapItemEventAdd(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
