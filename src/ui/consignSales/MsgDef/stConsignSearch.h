// A market search (0x1F01, 137 bytes): the name searched for, item type and sub-type, search kind,
// the wear and rebirth level ranges, quality, loose matching, a level (a DWORD despite its name),
// the consignment kind (three raw bytes) and a seller.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::consignSales::MsgDef {

class stConsignSearch : public network::Struct {
public:
    static constexpr int value = 0x1F01;

    stConsignSearch();
};

}  // namespace ui::consignSales::MsgDef
