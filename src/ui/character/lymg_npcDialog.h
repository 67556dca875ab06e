// An NPC-bound window of the character features.
// Only its closing when the player walks away from its NPC is here so far; its layout and
// content join with its feature.
#pragma once

#include "component/NpcBoundDialog.h"

namespace ui::character {

class lymg_npcDialog : public component::NpcBoundDialog<lymg_npcDialog> {
public:
    lymg_npcDialog() : NpcBoundDialog("lymg_npcDialog") {}
};

}  // namespace ui::character
