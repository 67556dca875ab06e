// The bag's arrange request (0x0305, 8 bytes, the head alone).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::bagsystem::MsgDef {

class BagItemArrangeEncoder : public network::Struct {
public:
    static constexpr int value = 0x0305;

    BagItemArrangeEncoder();
};

}  // namespace ui::bagsystem::MsgDef
