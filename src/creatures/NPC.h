// A non-player character on the map. Its drawing, quest marks and talk join with the NPC Parts;
// here is its motion row: "id_npc_" and the appearance id, else "id_npc_default".
#pragma once

#include <string>

#include "creatures/BaseCreature.h"

namespace creatures {

class NPC : public BaseCreature {
public:
    NPC() = default;
    std::optional<stMotionInfo> getMotionInfo() override {
        if (auto row = getMotionRow("id_npc_" + std::to_string(m_nDress()))) return row;
        return getMotionRow("id_npc_default");
    }
};

}  // namespace creatures
