// Takes an item out of the guild storage (0x2B05, 8 bytes): the item's 64-bit id.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stWantGetGuildPackageItem : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stWantGetGuildPackageItem(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::MsgDef
