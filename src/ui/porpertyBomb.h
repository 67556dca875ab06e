// A short pop effect: once started it grows from 0.6 by 0.1 a frame to 1.5 (frame 9), shrinks
// back to 1.1 (frame 13), holds, and disposes itself (leaving its parent) when its lifetime has
// passed on the runtime clock. Until started it does nothing. It is never restarted.
#pragma once

#include "starling/display/Sprite.h"
#include "starling/events/Event.h"

namespace ui {

class porpertyBomb : public starling::display::Sprite {
public:
    // durtime: the lifetime in seconds. The effect listens to its own frames from the start.
    explicit porpertyBomb(double durtime);

    void setPosition(double x, double y) {
        setX(x);
        setY(y);
    }
    void start();
    void onEnterFrame(starling::events::Event& event);

    double durtime = 0;
    int starttime = 0;
    int setp = 0;
    bool run = false;
};

}  // namespace ui
