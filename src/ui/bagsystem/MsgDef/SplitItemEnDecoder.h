// The split of a stack (0x030F, 24 bytes), in both directions: the answer's code (0 in the
// request), the item's 64-bit id and the number split off.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::bagsystem::MsgDef {

class SplitItemEnDecoder : public network::Struct {
public:
    static constexpr int value = 0x030F;

    explicit SplitItemEnDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::bagsystem::MsgDef
