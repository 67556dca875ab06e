// The player's own guild as the game server knows it (76 bytes): id, level, the player's post,
// name, funds and the funds of the next level.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::guild::StructDef {

class stGSGuildInfo : public network::StructBase {
public:
    static constexpr int kSize = 76;

    // With an array, reads the record from its position and moves the position past it.
    explicit stGSGuildInfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
};

}  // namespace ui::guild::StructDef
