// Donates an item of the bag to the guild storage (0x2B01, 12 bytes): the item's 64-bit id and the
// storage.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stBeginDonateEquip : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stBeginDonateEquip(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
