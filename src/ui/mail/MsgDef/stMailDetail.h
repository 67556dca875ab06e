// One opened mail (711 bytes, then its attachments): ids, names, time and title of the mail,
// its body (szNotice, up to 512 bytes of text), the gold and item marks, the system, paid and
// returned marks and nCount, followed by nCount item records (stItem, 636 bytes each) read into
// items. Made over a received array it reads itself from the position, attachments included:
// fewer bytes than the fixed part, or a count the bytes after it do not hold, throw RangeError
// 2006 before any item is made.
#pragma once

#include <memory>
#include <vector>

#include "StructDefines/stItem.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::mail::MsgDef {

class stMailDetail : public network::StructBase {
public:
    static constexpr int kSize = 711;

    explicit stMailDetail(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // The fixed part, then the attachments; answers the position after them.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the record, every attachment, and empties items.
    void Clear() override;

    std::vector<std::shared_ptr<StructDefines::stItem>> items;
};

}  // namespace ui::mail::MsgDef
