// A count-down of whole seconds on the 64-bit clock (rt::nowMs64(), which never wraps): started
// with the seconds left, it answers how many are left now. Its tick, when it has one, is a turn of
// the stage timer service bound as the caller bound it (weakly to the owning window, so a window
// that is gone ticks no more); stop() removes it, and a window's dispose calls stop().
#pragma once

#include <cstdint>

#include "rt/Function.h"

namespace starling::utils {

class Countdown {
public:
    // Starts from now with the seconds left (a start while running starts again).
    void start(int64_t seconds);
    // Starts as if started at the clock reading fromMs (rt::nowMs64()).
    void startAt(int64_t seconds, int64_t fromMs);
    // Stops; the tick is removed.
    void stop();
    bool running() const { return running_; }

    // The seconds it was started with, and the clock reading it counts from.
    int64_t seconds() const { return seconds_; }
    int64_t startMs() const { return startMs_; }
    // Milliseconds and whole seconds since the start; 0 when not running.
    int64_t elapsedMs() const;
    int64_t elapsedSeconds() const { return elapsedMs() / 1000; }
    // seconds() - elapsedSeconds() (saturating); 0 when not running.
    int64_t left() const;

    // Calls fn on every pass of the stage timer service (each frame it runs), or about once a
    // second, until stop(). A later call replaces the tick.
    void tickEachFrame(const rt::Function& fn) { tick(fn, 0); }
    void tickEachSecond(const rt::Function& fn) { tick(fn, 1000); }
    bool ticking() const;

private:
    void tick(const rt::Function& fn, int delayMs);

    bool running_ = false;
    int64_t seconds_ = 0;
    int64_t startMs_ = 0;
    rt::Function tick_;
};

}  // namespace starling::utils
