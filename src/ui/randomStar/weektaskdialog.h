// The weekly quest window, bound to the NPC that gives it.
// Only its closing when the player walks away from its NPC is here so far; its layout and
// content join with its feature.
#pragma once

#include "component/NpcBoundDialog.h"

namespace ui::randomStar {

class weektaskdialog : public component::NpcBoundDialog<weektaskdialog> {
public:
    weektaskdialog() : NpcBoundDialog("weektaskdialog") {}
};

}  // namespace ui::randomStar
