// A monster on the map (also pets and monster-shaped players). Its drawing joins with the
// creature drawing; here is its motion row, "id_monster_" and the appearance id.
#pragma once

#include <string>

#include "creatures/BaseCreature.h"

namespace creatures {

class Monster : public BaseCreature {
public:
    Monster() = default;
    std::optional<stMotionInfo> getMotionInfo() override {
        return getMotionRow("id_monster_" + std::to_string(m_nDress()));
    }
};

}  // namespace creatures
