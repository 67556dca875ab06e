// The result of removing a player from a relation list (0x0A0B): btErrorCode 0 on success.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::friend_::MsgDef {

class stRelationDeleteRet : public network::Struct {
public:
    static constexpr int value = 0x0A0B;

    // Reads the received message from the bytes (none: an empty message).
    explicit stRelationDeleteRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::friend_::MsgDef
