// A creature of the map: another player; the main player derives from it. Only its kind is here so far; what sets it apart
// from other creatures joins with the creatures on the map.
#pragma once

#include "creatures/BaseCreature.h"

namespace creatures {

class Player : public BaseCreature {
public:
    Player() = default;
    bool isPlayer() const override { return true; }
};

}  // namespace creatures
