// Removes a player from a relation list (0x0A0A, 60 bytes): the list, the low 32 bits of the
// player's id as a number, and the name.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::friend_::MsgDef {

class stRelationDelete : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stRelationDelete(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::friend_::MsgDef
