/*
 * Runs the scale animation by counting frames, while its end comes from the clock.
 */
#include "ui/porpertyBomb.h"

#include <cstdint>

#include "rt/Clock.h"
#include "rt/Function.h"

namespace ui {

using starling::events::Event;

porpertyBomb::porpertyBomb(double durtime) : durtime(durtime) {
    addEventListener(Event::ENTER_FRAME, rt::fn(this, &porpertyBomb::onEnterFrame));
}

void porpertyBomb::start() {
    setp = 0;
    run = true;
    starttime = rt::getTimer();
    setScale(0.6);
}

void porpertyBomb::onEnterFrame(Event&) {
    if (!run || isDisposed()) return;
    ++setp;
    // The clock is in milliseconds, durtime in seconds. The test precedes the scaling, so an
    // effect of 0.1 seconds at 60 frames a second ends after about six steps, still growing.
    if (rt::msSince(starttime) > durtime * 1000) {
        removeEventListener(Event::ENTER_FRAME, rt::fn(this, &porpertyBomb::onEnterFrame));
        run = false;
        dispose();
        return;
    }
    if (setp <= 9) {
        setScale(scaleX() + 0.1);
    } else if (setp <= 13) {
        setScale(scaleX() - 0.1);
    }
}

}  // namespace ui
