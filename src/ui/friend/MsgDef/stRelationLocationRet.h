// Where a listed player is (0x0A19); the client uses only the error code.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::friend_::MsgDef {

class stRelationLocationRet : public network::Struct {
public:
    static constexpr int value = 0x0A19;

    // Reads the received message from the bytes (none: an empty message).
    explicit stRelationLocationRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::friend_::MsgDef
