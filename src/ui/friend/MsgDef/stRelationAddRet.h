// The result of adding a player to a relation list (0x0A04): btErrorCode 0 on success.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::friend_::MsgDef {

class stRelationAddRet : public network::Struct {
public:
    static constexpr int value = 0x0A04;

    // Reads the received message from the bytes (none: an empty message).
    explicit stRelationAddRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::friend_::MsgDef
