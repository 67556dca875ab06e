// The items of a container (0x0303, 19 bytes and the items), in both directions: the list mode
// (0 and 3 empty the container first, 2 and 3 close the list), the container, an open count (not
// read), the warehouse's arrange cool-down, then nCount item records of 636 bytes. As the
// warehouse-list request the client sends it with only btPosition set (2).
//
// Reading keeps nCount in ncount and btPosition in m_nLocation and fills items in order; a count
// beyond the bytes received throws RangeError 2006 before any record is made.
#pragma once

#include <memory>
#include <vector>

#include "StructDefines/stItem.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::bagsystem::MsgDef {

class BagItemListDecoder : public network::Struct {
public:
    static constexpr int value = 0x0303;

    explicit BagItemListDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the records; answers 0.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears every record and empties items, then clears the message.
    void Clear() override;

    const std::vector<std::shared_ptr<StructDefines::stItem>>& getItemArray() const { return items; }
    int getLocation() const { return m_nLocation; }

    int ncount = 0;
    int m_nLocation = 0;
    std::vector<std::shared_ptr<StructDefines::stItem>> items;
};

}  // namespace ui::bagsystem::MsgDef
