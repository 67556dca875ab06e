// Another player asks to become the player's friend (0x0A05): the asking player's name and a verification text the client does not read.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::friend_::MsgDef {

class stRelationAddQuery : public network::Struct {
public:
    static constexpr int value = 0x0A05;

    // Reads the received message from the bytes (none: an empty message).
    explicit stRelationAddQuery(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::friend_::MsgDef
