// A mall purchase (0x043E, 18 bytes): the item's base id, the number, and the page and currency of
// the chosen entry.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::mall::MsgDef {

class stMallBuyItemEncoder : public network::Struct {
public:
    static constexpr int value = 0x043E;

    stMallBuyItemEncoder();
};

}  // namespace ui::mall::MsgDef
