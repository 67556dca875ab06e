// An item of a container is replaced (0x0302, 645 bytes): the container, then the item record
// (item, bound).
#pragma once

#include <memory>

#include "StructDefines/stItem.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::bagsystem::MsgDef {

class BagItemUpdateDecoder : public network::Struct {
public:
    static constexpr int value = 0x0302;

    explicit BagItemUpdateDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // Clears the message and drops item.
    void Clear() override;

    std::shared_ptr<StructDefines::stItem> item;
};

}  // namespace ui::bagsystem::MsgDef
