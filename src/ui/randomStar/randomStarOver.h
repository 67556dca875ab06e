// The ring quest's end window, bound to the NPC that hands in the ring.
// Only its closing when the player walks away from its NPC is here so far; its layout and
// content join with its feature.
#pragma once

#include "component/NpcBoundDialog.h"

namespace ui::randomStar {

class randomStarOver : public component::NpcBoundDialog<randomStarOver> {
public:
    randomStarOver() : NpcBoundDialog("randomStarOver") {}
};

}  // namespace ui::randomStar
