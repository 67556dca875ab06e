// Asks for one page of the battle teams (0x2C03, 5 bytes): btType 0 and the page wanted.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stGlobalMinGuildGetList : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stGlobalMinGuildGetList(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::sbk::MsgDef
