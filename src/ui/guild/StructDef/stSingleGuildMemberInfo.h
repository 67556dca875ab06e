// One member of a guild (131 bytes): name, job, sex, level, post, contribution, whether online,
// and fields the client keeps without showing (alias, day contribution, fights, rank, platform
// marks).
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::guild::StructDef {

class stSingleGuildMemberInfo : public network::StructBase {
public:
    static constexpr int kSize = 131;

    // With an array, reads the record from its position and moves the position past it.
    explicit stSingleGuildMemberInfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
};

}  // namespace ui::guild::StructDef
