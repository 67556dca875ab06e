// The result of a donation (0x2B02, 5 bytes and an item record): the result code, the donated
// item (bound) and the storage.
#pragma once

#include <memory>

#include "StructDefines/stItem.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stBeginDonateEquipRet : public network::Struct {
public:
    static constexpr int value = 0x2B02;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stBeginDonateEquipRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Clears the message and drops item.
    void Clear() override;

    // The record of the field item, reading and writing the message's bytes in place.
    std::shared_ptr<StructDefines::stItem> item;
};

}  // namespace ui::guild::MsgDef
