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

}  // namespace testsupport
