// A trade starts (0x0403, 25 bytes): the temporary ids and levels of the two parties, and a kind.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::business::MsgDef {

class TradeStartDecoder : public network::Struct {
public:
    static constexpr int value = 0x0403;

    explicit TradeStartDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::business::MsgDef
