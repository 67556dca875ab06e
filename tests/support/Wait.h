// Waiting in a test for what other threads do (the test servers, workers, the network): turns of
// the main loop on the fake clock, with a little real time before each check.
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

}  // namespace testsupport
