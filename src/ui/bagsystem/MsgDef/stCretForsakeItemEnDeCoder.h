// The discard of an item (0x033D, 21 bytes), in both directions: the answer's code (0 in the
// request), the item's 64-bit id and a gold amount (0, not read).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::bagsystem::MsgDef {

class stCretForsakeItemEnDeCoder : public network::Struct {
public:
    static constexpr int value = 0x033D;

    explicit stCretForsakeItemEnDeCoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::bagsystem::MsgDef
