// An item leaves a container (0x0301, 17 bytes): the container and the item's 64-bit id.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::bagsystem::MsgDef {

class BagItemDeleteDecoder : public network::Struct {
public:
    static constexpr int value = 0x0301;

    explicit BagItemDeleteDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::bagsystem::MsgDef
