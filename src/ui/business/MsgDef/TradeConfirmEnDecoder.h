// A party confirms the trade (0x0405, 60 bytes), in both directions: its temporary id and name.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::business::MsgDef {

class TradeConfirmEnDecoder : public network::Struct {
public:
    static constexpr int value = 0x0405;

    explicit TradeConfirmEnDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::business::MsgDef
