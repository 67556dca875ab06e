// The answer to a friend request (0x0A06), both ways: the client sends its answer to a request, and receives the other player's answer to its own.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::friend_::MsgDef {

class stRelationAddAnswerQuery : public network::Struct {
public:
    static constexpr int value = 0x0A06;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stRelationAddAnswerQuery(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::friend_::MsgDef
