// The sky tower's entry window at its NPC.
// Only its closing when the player walks away from its NPC is here so far; its layout and
// content join with its feature.
#pragma once

#include "component/NpcBoundDialog.h"

namespace ui::tongtiantar {

class tongtianTarDialog : public component::NpcBoundDialog<tongtianTarDialog> {
public:
    tongtianTarDialog() : NpcBoundDialog("tongtianTarDialog") {}
};

}  // namespace ui::tongtiantar
