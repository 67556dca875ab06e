#include "rt/FakeClock.h"

#include <cmath>

namespace rt {

FakeClock::FakeClock(int64_t startMs, double wallStartMs)
    : now_(startMs), wallBaseMono_(startMs), wallBase_(wallStartMs) {
    setTimeZoneOffset(8 * 60);
}

int64_t FakeClock::monotonicMs() {
    int64_t step = step_.load();
    return step ? now_.fetch_add(step) : now_.load();
}

double FakeClock::wallMs() {
    return wallBase_.load() + static_cast<double>(now_.load() - wallBaseMono_.load());
}

void FakeClock::sleepUntil(double ms) {
    if (!std::isfinite(ms)) return;
    auto target = static_cast<int64_t>(std::ceil(ms));
    int64_t cur = now_.load();
    while (cur < target && !now_.compare_exchange_weak(cur, target)) {
    }
}

void FakeClock::setWall(double msSinceEpoch) {
    wallBaseMono_.store(now_.load());
    wallBase_.store(msSinceEpoch);
}

}  // namespace rt
