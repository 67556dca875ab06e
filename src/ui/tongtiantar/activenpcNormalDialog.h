// The activity NPC's talk window.
// Only its closing when the player walks away from its NPC is here so far; its layout and
// content join with its feature.
#pragma once

#include "component/NpcBoundDialog.h"

namespace ui::tongtiantar {

class activenpcNormalDialog : public component::NpcBoundDialog<activenpcNormalDialog> {
public:
    activenpcNormalDialog() : NpcBoundDialog("activenpcNormalDialog") {}
};

}  // namespace ui::tongtiantar
