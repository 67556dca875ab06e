// A page of a ranking (0x2016, 67 bytes and the entries), in both directions. The request: the
// ranking kind (btType, a DWORD) and the page wanted, counted from 1 (nPage). The answer: an
// error code, the kind, the number of entries the ranking holds (nPage, one byte read unsigned:
// up to 255), the page returned (nNowPage), then nCount entries of 245 bytes (stTopInfo) read
// into TopInfos. A count beyond the bytes received throws RangeError 2006 before any entry is
// made.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/top/StructDef/stTopInfo.h"

namespace ui::top::StructDef {

class stTopMsg : public network::Struct {
public:
    static constexpr int value = 0x2016;

    explicit stTopMsg(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the entries; answers the position after them (0 without data).
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears every entry, empties TopInfos, then clears the message.
    void Clear() override;

    std::vector<std::shared_ptr<stTopInfo>> TopInfos;
};

}  // namespace ui::top::StructDef
