// The mall list (0x043C, 12 bytes and the entries): nCount, then that many mall entries of 283
// bytes (stMallItem), read into items. A count beyond the bytes received throws RangeError 2006
// before any entry is made.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/mall/StructDef/stMallItem.h"

namespace ui::mall::MsgDef {

class stMallGetAllItemRetDecoder : public network::Struct {
public:
    static constexpr int value = 0x043C;

    explicit stMallGetAllItemRetDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the entries; answers the position after them.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and empties items.
    void Clear() override;

    std::vector<std::shared_ptr<StructDef::stMallItem>> items;
};

}  // namespace ui::mall::MsgDef
