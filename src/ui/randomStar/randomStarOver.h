// The ring quest's end window, bound to the NPC that hands in the ring.
// Only its closing when the player walks away from its NPC is here so far; its layout and
// content join with its feature.
#pragma once

#include "component/NpcBoundDialog.h"

namespace ui::randomStar {

class randomStarOver : public component::NpcBoundDialog<randomStarOver> {
public:
    randomStarOver() : NpcBoundDialog("randomStarOver") {}
    // Fills the window from the ring quest's state (counted until its content joins).
    void setinfo() { ++m_nSetinfoCalls; }
    int m_nSetinfoCalls = 0;
};

}  // namespace ui::randomStar
