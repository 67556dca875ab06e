// The least time between two presses of an upgrade button: a press counts when at least the gap
// has passed since the last press that counted; a press that comes sooner is refused with the
// shared tip. The gap in milliseconds is the global text ("system", 241) read as a number, the
// tip the text ("system", 240), both read when the gap is made. A gap text that is no number
// (or none) gives a gap of 0, so every press counts. Time is the runtime's clock in 64 bits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "component/K3Dialog.h"

namespace ui {

class PressGap {
public:
    PressGap();

    // Whether a press now counts; when it does, now is the time of the last press.
    bool isBtnCanClick();
    // isBtnCanClick, and when the press does not count the tip as the floating notice
    // (location 6, owner dialog).
    bool press(const std::shared_ptr<component::K3Dialog>& dialog = nullptr);

    int64_t m_iBtnClickTime = 0;
    double m_iBtnClickGap = 0;
    std::string m_sBtnCantTip;
};

}  // namespace ui
