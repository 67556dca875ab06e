// The rebirth window at its NPC.
// Only its closing when the player walks away from its NPC is here so far; its layout and
// content join with its feature.
#pragma once

#include "component/NpcBoundDialog.h"

namespace ui::sbk {

class zhuanshengsdialog : public component::NpcBoundDialog<zhuanshengsdialog> {
public:
    zhuanshengsdialog() : NpcBoundDialog("zhuanshengsdialog") {}
};

}  // namespace ui::sbk
