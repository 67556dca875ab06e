// Asks for the mail list (0x0801): the head alone.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::mail::MsgDef {

class stMailQueryEncoder : public network::Struct {
public:
    static constexpr int value = 0x0801;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stMailQueryEncoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::mail::MsgDef
