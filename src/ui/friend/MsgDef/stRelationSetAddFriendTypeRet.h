// The result of changing who may add the player as a friend (0x0A1E): btError 0 on success.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::friend_::MsgDef {

class stRelationSetAddFriendTypeRet : public network::Struct {
public:
    static constexpr int value = 0x0A1E;

    // Reads the received message from the bytes (none: an empty message).
    explicit stRelationSetAddFriendTypeRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::friend_::MsgDef
