// One ranked player (245 bytes): name, level, job, unique id (a DOUBLE), guild and guild post,
// equipment score, gold, country, place now and before, experience, level-up time, scores and
// counts of the contests, attack values, online flag, kills, platform marks and three marks
// shown beside the entry. Made over a received array, it reads its bytes from the position and
// moves the position past them.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::top::StructDef {

class stTopInfo : public network::StructBase {
public:
    static constexpr int kSize = 245;

    explicit stTopInfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::top::StructDef
