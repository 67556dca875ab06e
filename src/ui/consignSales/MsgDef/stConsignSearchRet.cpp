#include "ui/consignSales/MsgDef/stConsignSearchRet.h"

#include <cstdint>

#include "network/CountedTail.h"

namespace ui::consignSales::MsgDef {

stConsignSearchRet::stConsignSearchRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nTotalSize", TYPE_INT);
    AddProperty("nCurPage", TYPE_INT);
    AddProperty("btType", TYPE_BYTE);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stConsignSearchRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    consignItems.clear();
    const uint32_t at = data->position();
    data->setPosition(at + static_cast<uint32_t>(Struct::read(data)));
    const int count = GetValue("nCount").toInt();
    network::CountedTail::checkRecords(*data, count, StructDef::stConsignItem::kSize);
    consignItems.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        consignItems.push_back(std::make_shared<StructDef::stConsignItem>(data));
    }
    return static_cast<int>(data->position());
}

void stConsignSearchRet::Clear() {
    Struct::Clear();
    for (auto& c : consignItems) {
        if (c) c->Clear();
    }
    consignItems.clear();
}

}  // namespace ui::consignSales::MsgDef
