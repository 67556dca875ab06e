// Adds a player by name to a relation list (0x0A03, 52 bytes): a friend request (list 0) or
// the blacklist (list 1).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::friend_::MsgDef {

class stRelationAdd : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stRelationAdd(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::friend_::MsgDef
