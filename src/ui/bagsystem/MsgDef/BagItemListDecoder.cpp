/*
 * Builds the container list message by declaring its fixed fields, then reading the count and that
 * many records through CountedTail. The same class serves as a request when it is built without
 * data.
 */
#include "ui/bagsystem/MsgDef/BagItemListDecoder.h"

#include <algorithm>

#include "network/CountedTail.h"

namespace ui::bagsystem::MsgDef {

BagItemListDecoder::BagItemListDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    // One static FieldRun serves all instances, so the lambda captures nothing and works on the
    // StructBase it is given.
    static FieldRun fields;
    declareOnce(fields, [](StructBase& s) {
        s.AddProperty("btType", TYPE_BYTE);
        s.AddProperty("btPosition", TYPE_CHAR);
        s.AddProperty("btOpenCount", TYPE_BYTE);
        s.AddProperty("dwSortCD", TYPE_INT);
        s.AddProperty("nCount", TYPE_INT);
    });
    read(data);
    // Set after the read, so the command number stands with or without data.
    setCmd(value);
}

int BagItemListDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    network::CountedTail::readWithRecords(
        *this, data,
        [](StructBase& m) -> int64_t {
            auto& self = static_cast<BagItemListDecoder&>(m);
            self.ncount = self.GetValue("nCount").toInt();
            // Both members are filled before the records are made; ncount keeps the raw value, so
            // -1 stays -1 while no record is read.
            self.m_nLocation = self.GetValue("btPosition").toInt();
            // A count below 1 lists no items.
            return std::max(0, self.ncount);
        },
        items);
    return 0;
}

void BagItemListDecoder::Clear() {
    network::CountedTail::clearRecords(items);
    Struct::Clear();
}

}  // namespace ui::bagsystem::MsgDef
