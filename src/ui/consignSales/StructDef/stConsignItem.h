// ui::consignSales::StructDef::stConsignItem: one offer of the consignment market (1090 bytes,
// no message head): the item on offer (a 636-byte stItem, bound as the field item and held in
// st), then
//   636 dwIndex DWORD (the offer's index for buying and taking back), 640 btConsignType BYTE,
//   641 szName STRING 48, 689 wType WORD, 691 dwWearLevel DWORD, 695 dwZhuanShenLevel DWORD,
//   699 btRare BYTE, 700 btLevel DWORD, 704 dwConsignPrice DWORD, 708 dwCommission DWORD,
//   712 i64SellOnlyId INT64, 720 i64BuyOnlyId INT64, 728 tLeftTime DWORD (seconds left),
//   732 szSeller STRING 48, 780 tSellTime DWORD, 784 szBuyer STRING 48, 832 btState BYTE,
//   833 szSellTip STRING 256, 1089 boShowSellName BOOL.
#pragma once

#include <memory>
#include <string>

#include "StructDefines/stItem.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::consignSales::StructDef {

class stConsignItem : public network::StructBase {
public:
    static constexpr int kSize = StructDefines::stItem::RECORD_SIZE + 454;

    // With bytes, reads one offer at their position and moves the position past it.
    explicit stConsignItem(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // The codec's read; data's position moves past the offer.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the offer and releases st.
    void Clear() override;

    // The item on offer.
    std::shared_ptr<StructDefines::stItem> st;
};

}  // namespace ui::consignSales::StructDef
