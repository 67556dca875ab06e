// A player on the map. Only the hook of the map view's head-top option is here so far.
#pragma once

#include "creatures/BaseCreature.h"

namespace creatures {

class Player : public BaseCreature {
public:
    Player() = default;
    bool isPlayer() const override { return true; }
    // Applies the map view's hidePlayerHeadTop option to the head-top image.
    virtual void setHideHeadTop() {}
};

}  // namespace creatures
