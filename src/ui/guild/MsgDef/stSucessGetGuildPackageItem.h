// The result of taking an item (0x2B07, 1 byte and an item record): the code (0: taken) and the
// item (bound).
#pragma once

#include <memory>

#include "StructDefines/stItem.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::guild::MsgDef {

class stSucessGetGuildPackageItem : public network::Struct {
public:
    static constexpr int value = 0x2B07;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stSucessGetGuildPackageItem(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Clears the message and drops item.
    void Clear() override;

    // The record of the field item, reading and writing the message's bytes in place.
    std::shared_ptr<StructDefines::stItem> item;
};

}  // namespace ui::guild::MsgDef
