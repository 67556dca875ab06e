// One guild of the server-wide guild table (60 bytes): id, name, level and member count.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::guild::StructDef {

class stGSALLGuild : public network::StructBase {
public:
    static constexpr int kSize = 60;

    // With an array, reads the record from its position and moves the position past it.
    explicit stGSALLGuild(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    int read(const std::shared_ptr<rt::ByteArray>& data) override;

    uint32_t dwGuildId() { return GetUint("dwGuildId"); }
    std::string szGuildName() { return GetString("szGuildName"); }
    uint32_t dwGuildLevel() { return GetUint("dwGuildLevel"); }
    uint32_t dwCurGuildPlayerCount() { return GetUint("dwCurGuildPlayerCount"); }
};

}  // namespace ui::guild::StructDef
