/*
 * Handles touches for a button whose down state lasts after the finger lifts, marking the selected
 * tab. A press puts it down, and lifting the finger reports the tap that K3Tab listens for.
 */
#include "component/K3TabButton.h"

#include "starling/events/Event.h"
#include "starling/events/Touch.h"

namespace component {

void K3TabButton::onTouch(rt::Event& event) {
    using starling::events::TouchPhase;
    if (isDisposed()) return;
    auto touch = touchOf(event);
    if (!mEnabled) return;
    if (!touch) {
        // A button that is down stays down when the touch leaves it.
        if (mState != ButtonState_DOWN) setState(ButtonState_UP);
        return;
    }
    const std::string& phase = touch->phase();
    const bool down = mState == ButtonState_DOWN;
    if (phase == TouchPhase::HOVER && !down) {
        setState(ButtonState_OVER);
    } else if (phase == TouchPhase::BEGAN && !down) {
        setState(ButtonState_DOWN);
    } else if (phase == TouchPhase::MOVED && down) {
        // Going up here also means that the later end of this touch reports no tap.
        if (moveCancels(*touch)) setState(ButtonState_UP);
    } else if (phase == TouchPhase::ENDED && down) {
        setState(ButtonState_DOWN);
        reportTap(touch);
    }
}

}  // namespace component
