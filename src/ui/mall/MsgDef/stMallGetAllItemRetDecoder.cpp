/*
 * Decodes the mall list by reading the fixed part first and letting its nCount decide how many
 * entries follow.
 */
#include "ui/mall/MsgDef/stMallGetAllItemRetDecoder.h"

#include <algorithm>

#include "network/CountedTail.h"

namespace ui::mall::MsgDef {

stMallGetAllItemRetDecoder::stMallGetAllItemRetDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nCount", TYPE_INT);
    // nCount must be declared before this call, which runs this class's own read even during
    // construction.
    read(data);
}

int stMallGetAllItemRetDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // A negative count is raised to 0, so -1 yields no entries.
    return network::CountedTail::readWithRecords(
        *this, data,
        [](StructBase& m) -> int64_t { return std::max(0, m.GetValue("nCount").toInt()); }, items);
}

void stMallGetAllItemRetDecoder::Clear() {
    Struct::Clear();
    items.clear();
}

}  // namespace ui::mall::MsgDef
