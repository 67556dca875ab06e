// An item put up for sale (0x1F04, 290 bytes): the bag item's 64-bit id, the number of pieces, the
// time in minutes, the price, a cost (0), a note, the consignment kind and whether the seller's
// name is shown.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::consignSales::MsgDef {

class stConsignSellItem : public network::Struct {
public:
    static constexpr int value = 0x1F04;

    stConsignSellItem();
};

}  // namespace ui::consignSales::MsgDef
