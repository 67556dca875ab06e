// One finger on the headless stage: hover, press, move and release at stage points, each
// followed by one frame on the fake clock (16 ms unless told), so the widget has seen the touch
// when the call returns.
#pragma once

#include <cstdint>

#include "starling/events/Touch.h"
#include "support/starling/HeadlessStage.h"

namespace testsupport {

class Finger {
public:
    explicit Finger(HeadlessStage& stage, int id = 1, int64_t frameMs = 16) : stage_(stage), id_(id), ms_(frameMs) {}

    void hover(double x, double y) { step(starling::events::TouchPhase::HOVER, x, y); }
    void press(double x, double y) { step(starling::events::TouchPhase::BEGAN, x, y); }
    void move(double x, double y) { step(starling::events::TouchPhase::MOVED, x, y); }
    void release(double x, double y) { step(starling::events::TouchPhase::ENDED, x, y); }
    // Press and release at one point.
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }

private:
    void step(std::string_view phase, double x, double y) {
        stage_.touch(id_, phase, x, y);
        stage_.frame(ms_);
    }

    HeadlessStage& stage_;
    int id_;
    int64_t ms_;
};

}  // namespace testsupport
