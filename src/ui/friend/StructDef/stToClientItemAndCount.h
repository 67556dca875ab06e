// An item name with a count (28 bytes): the name (24 bytes) and the count. Made over a received
// array, it reads its 28 bytes from the position and moves the position past them.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::friend_::StructDef {

class stToClientItemAndCount : public network::StructBase {
public:
    static constexpr int kSize = 28;

    explicit stToClientItemAndCount(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    std::string className() const override { return "ui.friend.StructDef::stToClientItemAndCount"; }
};

}  // namespace ui::friend_::StructDef
