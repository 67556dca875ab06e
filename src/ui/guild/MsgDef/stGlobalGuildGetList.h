// Asks for one page of the guild list (0x2A04, 5 bytes): btType 0 and the page.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildGetList : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stGlobalGuildGetList(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
