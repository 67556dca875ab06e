// The drag of a slider knob by one touch, as the game's sliders move theirs. A touch "began" on
// the knob starts the drag (state 1) and "ended" ends it (state 0). A "moved" while dragging
// moves the knob by the touch's horizontal movement in the knob's parent, except at an end stop
// moved outwards: from at or below lower moving left the knob goes onto lower, from at or above
// upper moving right onto upper, and the drag ends there (state 2, turned back to 0 by the same
// step) until the next "began". Any other touch, and a move when not dragging, does nothing.
#pragma once

#include "rt/Event.h"

namespace starling::display {
class DisplayObject;
}

namespace ui {

struct KnobStep {
    // The knob was moved (or put onto a stop): the slider takes its value from it.
    bool moved = false;
    // -1 the lower stop was reached, 1 the upper, 0 neither.
    int stop = 0;
};

KnobStep dragKnob(rt::Event& e, starling::display::DisplayObject& knob, double lower, double upper, int& state);

}  // namespace ui
