// A party locks or unlocks its side of the trade (0x0408, 13 bytes), in both directions.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::business::MsgDef {

class stLockTrade : public network::Struct {
public:
    static constexpr int value = 0x0408;

    explicit stLockTrade(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::business::MsgDef
