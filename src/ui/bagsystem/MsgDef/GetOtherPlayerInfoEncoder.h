// The request for another player's equipment (0x0312, 57 bytes): the kind (0) and the player's
// name.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::bagsystem::MsgDef {

class GetOtherPlayerInfoEncoder : public network::Struct {
public:
    static constexpr int value = 0x0312;

    GetOtherPlayerInfoEncoder();
};

}  // namespace ui::bagsystem::MsgDef
