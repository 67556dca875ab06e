// Asks for the contents of a guild storage (0x2B03, 4 bytes).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stViewGuildPackage : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stViewGuildPackage(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
