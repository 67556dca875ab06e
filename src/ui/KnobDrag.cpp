/*
 * Turns one touch event into one step of a knob between two stops; nothing is kept here, so the
 * caller must pass the same state variable for the whole drag.
 */
#include "ui/KnobDrag.h"

#include <string>

#include "starling/display/DisplayObject.h"
#include "starling/display/DisplayObjectContainer.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"

namespace ui {

using starling::events::TouchPhase;

KnobStep dragKnob(rt::Event& e, starling::display::DisplayObject& knob, double lower, double upper, int& state) {
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&e);
    const auto touch = te ? te->getTouch(&knob) : nullptr;
    if (!touch) return {};
    const std::string& phase = touch->phase();
    if (phase == TouchPhase::BEGAN) {
        state = 1;
        return {};
    }
    if (phase == TouchPhase::ENDED) {
        state = 0;
        return {};
    }
    if (phase != TouchPhase::MOVED || state != 1) return {};
    const double dx = touch->getMovement(knob.parent()).x;
    KnobStep step{true, 0};
    // The position before the move decides. With upper 100, a knob at 95 moved by 10 stands at 105
    // with stop 0; the next move right puts it onto 100 with stop 1.
    if (knob.x() <= lower && dx < 0) {
        knob.setX(lower);
        step.stop = -1;
    } else if (knob.x() >= upper && dx > 0) {
        knob.setX(upper);
        step.stop = 1;
    } else {
        knob.setX(knob.x() + dx);
    }
    // An end stop ends the drag until the next "began".
    state = step.stop != 0 ? 0 : state;
    return step;
}

}  // namespace ui
