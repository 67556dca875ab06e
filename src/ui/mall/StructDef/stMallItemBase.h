// One mall entry (283 bytes): the item's base id, whether it is bound, the price and a discount
// price, promotion kind and number, keep time, the mall page and currency, the smallest purchase,
// a recommendation text (253 bytes) and two display marks.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::mall::StructDef {

class stMallItemBase : public network::StructBase {
public:
    static constexpr int kSize = 283;

    stMallItemBase();
};

}  // namespace ui::mall::StructDef
