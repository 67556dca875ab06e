// The count of an item changes (0x030A, 21 bytes): the container, the item's 64-bit id and the new
// count.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::bagsystem::MsgDef {

class stCretItemCountChanged : public network::Struct {
public:
    static constexpr int value = 0x030A;

    explicit stCretItemCountChanged(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::bagsystem::MsgDef
