// Replaces the guild notice (0x2A14, 517 bytes): btType 0, a level left 0, the new notice.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stGlobalGuildChangeNotice : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stGlobalGuildChangeNotice(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
