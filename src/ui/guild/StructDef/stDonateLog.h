// One entry of the guild storage's donation log (53 bytes and an item record): the member, the
// kind of action, the item (bound) and when it happened.
#pragma once

#include <memory>

#include "StructDefines/stItem.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::guild::StructDef {

class stDonateLog : public network::StructBase {
public:
    static constexpr int kSize = 689;

    // With an array, reads the record from its position and moves the position past it.
    explicit stDonateLog(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the record and drops item.
    void Clear() override;

    // The record of the field item, reading and writing this record's bytes in place.
    std::shared_ptr<StructDefines::stItem> item;
};

}  // namespace ui::guild::StructDef
