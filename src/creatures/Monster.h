// A creature of the map: a monster. Only its kind is here so far; what sets it apart
// from other creatures joins with the creatures on the map.
#pragma once

#include "creatures/BaseCreature.h"

namespace creatures {

class Monster : public BaseCreature {
public:
    Monster() = default;
    bool isMonster() const override { return true; }
};

}  // namespace creatures
