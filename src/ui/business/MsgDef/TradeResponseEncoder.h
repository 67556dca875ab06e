// The answer to a trade request (0x0402, 9 bytes): whether the player accepts.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::business::MsgDef {

class TradeResponseEncoder : public network::Struct {
public:
    static constexpr int value = 0x0402;

    TradeResponseEncoder();
};

}  // namespace ui::business::MsgDef
