// Money or an item put on the trade table (0x0404, 660 bytes), in both directions: the player who
// adds, gold and the second currency, the item (Item, bound) and the number of pieces.
#pragma once

#include <memory>

#include "StructDefines/stItem.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::business::MsgDef {

class TradeItemAddedEnDecoder : public network::Struct {
public:
    static constexpr int value = 0x0404;

    explicit TradeItemAddedEnDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // Clears the message and drops Item.
    void Clear() override;

    std::shared_ptr<StructDefines::stItem> Item;
};

}  // namespace ui::business::MsgDef
