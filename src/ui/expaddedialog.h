// The experience ball: while the HUD's experience bar is paused (control::m_boExpbloodpause)
// experience changes are shown here. Only what the avatar handler calls is here so far; the
// ball's drawing joins with the HUD.
#pragma once

#include "component/SingletonDialog.h"

namespace ui {

class expaddedialog : public component::SingletonDialog<expaddedialog> {
public:
    expaddedialog() : SingletonDialog("expaddedialog") {}
    // The experience now and the experience the level needs, after a level-up.
    void setUpExp(double now, double max) {
        m_fNowExp = now;
        m_fMaxExp = max;
        ++m_nUpExpCalls;
    }
    double m_fNowExp = 0;
    double m_fMaxExp = 0;
    int m_nUpExpCalls = 0;
};

}  // namespace ui
