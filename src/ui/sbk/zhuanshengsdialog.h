// The rebirth window at its NPC.
// Only its closing when the player walks away from its NPC is here so far; its layout and
// content join with its feature.
#pragma once

#include <string>

#include "component/NpcBoundDialog.h"

namespace ui::sbk {

class zhuanshengsdialog : public component::NpcBoundDialog<zhuanshengsdialog> {
public:
    zhuanshengsdialog() : NpcBoundDialog("zhuanshengsdialog") {}
    // The row of the activity-NPC table that holds its texts (kept until its content joins).
    void setuiinfo(const std::string& id) { m_strUIinfo = id; }
    std::string m_strUIinfo;
};

}  // namespace ui::sbk
