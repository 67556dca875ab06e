// The answer to an item use (0x0315, 17 bytes): the code and the item's 64-bit id.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::bagsystem::MsgDef {

class AvatarUseItemDecoder : public network::Struct {
public:
    static constexpr int value = 0x0315;

    explicit AvatarUseItemDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::bagsystem::MsgDef
