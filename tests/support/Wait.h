// Waiting in a test for what other threads do (the test servers, workers, the network): turns of
// the main loop on the fake clock, with a little real time before each check, bounded by a
// number of turns (waitFor) or by real time (waitWithin).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "rt/FrameDriver.h"

namespace testsupport {

// Checks done() and, while it is false, sleeps `pause` of real time and runs one turn of `ms`
// fake milliseconds, for at most maxTurns turns (fewer when the loop is asked to exit).
// Answers done() at the end.
bool waitFor(rt::FrameDriver& driver, const std::function<bool()>& done, int maxTurns = 5000,
             std::chrono::microseconds pause = std::chrono::milliseconds(1), int64_t ms = 16);

// What a wait on another thread or process may take on a loaded machine before it counts as
// never.
inline constexpr std::chrono::milliseconds kWaitBudget{10000};

// Checks done() and, while it is false, runs turn(), for at most `budget` of real time; done()
// is checked once more at the end, and answered. The turn decides how the fake clock moves and
// how much real time it gives the other side.
bool waitWithin(std::chrono::milliseconds budget, const std::function<bool()>& done, const std::function<void()>& turn);

}  // namespace testsupport
