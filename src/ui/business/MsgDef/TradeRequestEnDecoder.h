// A trade request (0x0401, 17 bytes), in both directions: the temporary ids of the player who asks
// and of the one asked, and a kind (0 in the request).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::business::MsgDef {

class TradeRequestEnDecoder : public network::Struct {
public:
    static constexpr int value = 0x0401;

    explicit TradeRequestEnDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::business::MsgDef
