// An item is taken back from the trade table (0x0409, 20 bytes), in both directions: the player
// and the item's 64-bit id.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::business::MsgDef {

class stRemoveTradeItem : public network::Struct {
public:
    static constexpr int value = 0x0409;

    explicit stRemoveTradeItem(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::business::MsgDef
