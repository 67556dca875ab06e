// The experience-ball window (layout "expadd"): a ball with the gained amount flies to the tip of
// the experience bar and fills it. Only the fill's preparation is here so far; the ball, its
// flight and its burst join with the main screen.
#pragma once

#include "component/SingletonDialog.h"

namespace ui {

class expaddedialog : public component::SingletonDialog<expaddedialog> {
public:
    expaddedialog() : SingletonDialog("expadd") {}

    // Prepares the bar's fill for a gain of value, from the bar's value and maximum as the HUD
    // shows them: the fill adds 100 × int(value / 500) a frame, at least 100.
    void getExpValue(double value);

    double nowexpValue = 0;
    double originalValue = 0;
    double originalMaxValue = 0;
    int addValue = 0;
};

}  // namespace ui
