// A name left a relation list (0x0A09); decoded and not used.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::friend_::MsgDef {

class stRelationListDelete : public network::Struct {
public:
    static constexpr int value = 0x0A09;

    // Reads the received message from the bytes (none: an empty message).
    explicit stRelationListDelete(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::friend_::MsgDef
