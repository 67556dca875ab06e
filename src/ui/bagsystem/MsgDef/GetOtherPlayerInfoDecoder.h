// Another player's equipment (0x0313, 660 bytes and the items): the code and kind, level, sex,
// job, fight score, 20 scores nFaBaoPeiYangScore0 to 19, attack values and further scores,
// platform marks, name, title, guild, spouse, mood, 20 values gems0 to gems19, then dwCount
// item records of 636 bytes, the worn items, read into items. A count beyond the bytes received
// throws RangeError 2006 before any record is made.
#pragma once

#include <memory>
#include <vector>

#include "StructDefines/stItem.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::bagsystem::MsgDef {

class GetOtherPlayerInfoDecoder : public network::Struct {
public:
    static constexpr int value = 0x0313;

    explicit GetOtherPlayerInfoDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the records; answers 0.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and every record, and empties items.
    void Clear() override;

    std::vector<std::shared_ptr<StructDefines::stItem>> items;
};

}  // namespace ui::bagsystem::MsgDef
