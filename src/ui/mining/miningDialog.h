// The mine's NPC window.
// Only its closing when the player walks away from its NPC is here so far; its layout and
// content join with its feature.
#pragma once

#include "component/NpcBoundDialog.h"

namespace ui::mining {

class miningDialog : public component::NpcBoundDialog<miningDialog> {
public:
    miningDialog() : NpcBoundDialog("miningDialog") {}
};

}  // namespace ui::mining
