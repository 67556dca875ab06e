// The contents of a guild storage (0x2B04): the kind of storage (one byte), the storage, nCount,
// then nCount item records in items; ncount keeps the count.
#pragma once

#include <memory>
#include <vector>

#include "StructDefines/stItem.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stViewGuildPackageRet : public network::Struct {
public:
    static constexpr int value = 0x2B04;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stViewGuildPackageRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the items its count announces (none for a count below 1). A
    // count beyond the bytes throws RangeError 2006 and reads no item. Answers the position
    // after the last item.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and every item, empties items and sets ncount to 0.
    void Clear() override;

    int ncount = 0;
    std::vector<std::shared_ptr<StructDefines::stItem>> items;
};

}  // namespace ui::guild::MsgDef
