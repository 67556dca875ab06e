// Asks for one relation list (0x0A01, 4 bytes): the list (a relation handler list kind).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::friend_::MsgDef {

class stRelationGetList : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stRelationGetList(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::friend_::MsgDef
