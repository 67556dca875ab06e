// Creating a guild (0x2A01, 561 bytes): btOPType 3 asks whether a guild of the name may be made,
// 0 makes it; the name and the first notice (sent empty). A received copy is decoded and ignored.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stCreatGlobalGuild : public network::Struct {
public:
    static constexpr int value = 0x2A01;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stCreatGlobalGuild(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
