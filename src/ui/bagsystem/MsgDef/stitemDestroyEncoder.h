// The destruction of an item the player confirmed (0x030D, 20 bytes): an error code (0) and the
// item's 64-bit id.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::bagsystem::MsgDef {

class stitemDestroyEncoder : public network::Struct {
public:
    static constexpr int value = 0x030D;

    stitemDestroyEncoder();
};

}  // namespace ui::bagsystem::MsgDef
