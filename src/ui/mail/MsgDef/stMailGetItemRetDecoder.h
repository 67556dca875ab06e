// The answer to taking a mail's attachments (0x080C, 32 bytes and the items): a result code, the
// mail's id, the received-item mark, the gold's kind and amount, an item id, nCount, then nCount
// item records (stItem, 636 bytes each) read into items. A count beyond the bytes received
// throws RangeError 2006 before any item is made.
#pragma once

#include <memory>
#include <vector>

#include "StructDefines/stItem.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::mail::MsgDef {

class stMailGetItemRetDecoder : public network::Struct {
public:
    static constexpr int value = 0x080C;

    explicit stMailGetItemRetDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // The fixed part, then the items; answers the position after them (0 without data).
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and every item, and empties items.
    void Clear() override;

    std::vector<std::shared_ptr<StructDefines::stItem>> items;
};

}  // namespace ui::mail::MsgDef
