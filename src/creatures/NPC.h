// A creature of the map: a non-player character. Only its kind is here so far; what sets it apart
// from other creatures joins with the creatures on the map.
#pragma once

#include "creatures/BaseCreature.h"

namespace creatures {

class NPC : public BaseCreature {
public:
    NPC() = default;
    bool isNPC() const override { return true; }
};

}  // namespace creatures
