// Asks for recommended players (0x0A27): the message head alone.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::friend_::MsgDef {

class stRelationAdvertiseFriend : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stRelationAdvertiseFriend(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::friend_::MsgDef
