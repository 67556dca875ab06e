// The trade breaks off (0x040B, 57 bytes): the reason and a name.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::business::MsgDef {

class stBreakTrade : public network::Struct {
public:
    static constexpr int value = 0x040B;

    explicit stBreakTrade(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::business::MsgDef
