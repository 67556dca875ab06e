// One guild as the guild lists show it (2466 bytes): the 2160 bytes of its stored data
// (stGuildDB), then the members now and online, their total level, the leaders as one text, the
// rank, and the leader's sex and job.
#pragma once

#include <memory>

#include "rt/ByteArray.h"
#include "ui/guild/StructDef/stGuildDB.h"

namespace ui::guild::StructDef {

class stSingleGuildinfo : public stGuildDB {
public:
    static constexpr int kSize = 2466;

    // With an array, reads the record from its position and moves the position past it.
    explicit stSingleGuildinfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::guild::StructDef
