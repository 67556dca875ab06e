// The trade is done (0x0407, 16 bytes and the records): the gold received and itemid2count, then
// that many records of 28 bytes (stToClientItemAndCount), the items received, read into items.
// A count beyond the bytes received throws RangeError 2006 before any record is made.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/friend/StructDef/stToClientItemAndCount.h"

namespace ui::business::MsgDef {

class TradeCompleteDecoder : public network::Struct {
public:
    static constexpr int value = 0x0407;

    explicit TradeCompleteDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the records; answers the position after them.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and empties items.
    void Clear() override;

    std::vector<std::shared_ptr<friend_::StructDef::stToClientItemAndCount>> items;
};

}  // namespace ui::business::MsgDef
