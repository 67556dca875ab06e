/*
 * Both functions poll a condition between turns, one through the driver's turn limit, the other
 * against a steady clock.
 */
#include "support/Wait.h"

#include <thread>

namespace testsupport {

bool waitFor(rt::FrameDriver& driver, const std::function<bool()>& done, int maxTurns,
             std::chrono::microseconds pause, int64_t ms) {
    return driver.runUntil(
        [&] {
            if (done()) return true;
            std::this_thread::sleep_for(pause);
            return false;
        },
        maxTurns, ms);
}

bool waitWithin(std::chrono::milliseconds budget, const std::function<bool()>& done, const std::function<void()>& turn) {
    const auto end = std::chrono::steady_clock::now() + budget;
    while (!done()) {
        // The last check catches a condition met after the loop tested it but before the deadline
        // was seen.
        if (std::chrono::steady_clock::now() >= end) return done();
        turn();
    }
    return true;
}

}  // namespace testsupport
