// Asks to add the named player to the friend list (btType 0) or to the blacklist (btType 1) (0x0A03).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::friend_::MsgDef {

class stRelationAdd : public network::Struct {
public:
    static constexpr int value = 0x0A03;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stRelationAdd(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::friend_::MsgDef
