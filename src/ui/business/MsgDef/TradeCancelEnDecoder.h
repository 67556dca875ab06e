// The trade is cancelled (0x0406, 57 bytes), in both directions: the reason (1 when the player
// closes the window) and a name.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::business::MsgDef {

class TradeCancelEnDecoder : public network::Struct {
public:
    static constexpr int value = 0x0406;

    explicit TradeCancelEnDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::business::MsgDef
