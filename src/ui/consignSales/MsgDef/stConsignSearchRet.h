// The consignment market's search answer (0x1F03, 21 bytes and the offers): nTotalSize (offers
// that match), nCurPage (the page, counted from 0), btType (0 the offers for sale, 1 the
// player's own shelf), nCount, then nCount offers of 1090 bytes. Reading fills consignItems in
// order; a count below 0 or beyond the bytes received is a malformed message: RangeError 2006
// before any offer is made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/consignSales/StructDef/stConsignItem.h"

namespace ui::consignSales::MsgDef {

class stConsignSearchRet : public network::Struct {
public:
    static constexpr int value = 0x1F03;

    explicit stConsignSearchRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the offers behind it; answers data's position after them.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and every offer, and empties consignItems.
    void Clear() override;

    std::vector<std::shared_ptr<StructDef::stConsignItem>> consignItems;
};

}  // namespace ui::consignSales::MsgDef
