// The sky tower's entry window at its NPC.
// Only its closing when the player walks away from its NPC is here so far; its layout and
// content join with its feature.
#pragma once

#include "component/NpcBoundDialog.h"

namespace ui::tongtiantar {

class tongtianTarDialog : public component::NpcBoundDialog<tongtianTarDialog> {
public:
    tongtianTarDialog() : NpcBoundDialog("tongtianTarDialog") {}
    // The page and floor shown (kept until its content joins).
    void setshow(int page, int floor) {
        m_nShowPage = page;
        m_nShowFloor = floor;
        ++m_nSetshowCalls;
    }
    int m_nShowPage = 0;
    int m_nShowFloor = 0;
    int m_nSetshowCalls = 0;
};

}  // namespace ui::tongtiantar
