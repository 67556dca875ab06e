// The purchase of an offer (0x1F06, 21 bytes): its index, then gold, commission and consignment
// kind (sent as 0).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::consignSales::MsgDef {

class stConsignBuyItem : public network::Struct {
public:
    static constexpr int value = 0x1F06;

    stConsignBuyItem();
};

}  // namespace ui::consignSales::MsgDef
