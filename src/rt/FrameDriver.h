// Drives the main loop in tests: installs a FakeClock, and runs single turns without sleeping,
// moving the clock first. The clock installed before is restored when the driver goes away.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "rt/FakeClock.h"
#include "rt/MainLoop.h"

namespace rt {

class FrameDriver {
public:
    // A new FakeClock starting at 0 ms (UTC+8), or the given one.
    explicit FrameDriver(std::shared_ptr<FakeClock> clock = nullptr);
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;
    ~FrameDriver();

    FakeClock& clock() { return *clock_; }
    MainLoop& loop() { return MainLoop::instance(); }

    // Advances the clock by ms, then runs one turn.
    void turn(int64_t ms = 16);
    void turns(int count, int64_t ms = 16);
    // Turns until done() is true (checked before each turn), at most maxTurns, stopping early
    // when the loop is asked to exit. Answers done() at the end.
    bool runUntil(const std::function<bool()>& done, int maxTurns = 1000, int64_t ms = 16);

private:
    std::shared_ptr<FakeClock> clock_;
    std::shared_ptr<Clock> previous_;
};

}  // namespace rt
