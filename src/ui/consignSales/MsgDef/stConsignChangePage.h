// A page of the market (0x1F02, 13 bytes): the page, counted from 0, and the tab (0 the offers, 1
// the player's own).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::consignSales::MsgDef {

class stConsignChangePage : public network::Struct {
public:
    static constexpr int value = 0x1F02;

    stConsignChangePage();
};

}  // namespace ui::consignSales::MsgDef
