// The request for the mall list (0x043F, 8 bytes, the head alone).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::mall::MsgDef {

class stMallGetAllItemEncoder : public network::Struct {
public:
    static constexpr int value = 0x043F;

    stMallGetAllItemEncoder();
};

}  // namespace ui::mall::MsgDef
