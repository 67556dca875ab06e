// The warehouse's arrange request (0x0306, 9 bytes): the tab, sent as 0.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::bagsystem::MsgDef {

class SHItemArrangeEncoder : public network::Struct {
public:
    static constexpr int value = 0x0306;

    SHItemArrangeEncoder();
};

}  // namespace ui::bagsystem::MsgDef
