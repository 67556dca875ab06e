// The experience ball: while the HUD's experience bar is paused (control::m_boExpbloodpause)
// experience changes are shown here. Only what the avatar handler calls is here so far; the
// ball's drawing joins with the HUD.
#pragma once

#include <vector>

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

    // Prepares the bar's fill for a gain of value, from the bar's value and maximum as the HUD
    // shows them: the fill adds 100 × int(value / 500) a frame, at least 100.
    void getExpValue(double value);
    double nowexpValue = 0;
    double originalValue = 0;
    double originalMaxValue = 0;
    int addValue = 0;

    // Whether the balls of a gain still fly (the balls' flight joins with the HUD's status; until
    // then a flight is recorded and ends at once).
    static inline bool m_boRunning = false;
    void showfly(int count) { m_nFlownCounts.push_back(count); }
    std::vector<int> m_nFlownCounts;
};

}  // namespace ui
