// One battle team as the lists show it (198 bytes): the 120 bytes of its base data (stMinGuildBase),
// then the members now and online, their total level, the captain's name, the rank, the
// captain's sex and job, wins, losses and the team's fight power.
#pragma once

#include <memory>

#include "rt/ByteArray.h"
#include "ui/sbk/MsgDef/stMinGuildBase.h"

namespace ui::sbk::MsgDef {

class stSingleMinGuildinfo : public stMinGuildBase {
public:
    static constexpr int kSize = 198;

    // With an array, reads the record from its position and moves the position past it.
    explicit stSingleMinGuildinfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::sbk::MsgDef
