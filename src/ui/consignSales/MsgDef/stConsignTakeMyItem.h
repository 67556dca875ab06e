// The take-back of an own offer (0x1F0A, 13 bytes): its index and a kind (1).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::consignSales::MsgDef {

class stConsignTakeMyItem : public network::Struct {
public:
    static constexpr int value = 0x1F0A;

    stConsignTakeMyItem();
};

}  // namespace ui::consignSales::MsgDef
