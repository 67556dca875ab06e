// A clock for tests: time moves only when the test sets or advances it, or by a fixed step on
// every read of the monotonic timer. The wall clock moves with it. The local zone is fixed at
// UTC+8 unless the test sets another.
#pragma once

#include <atomic>
#include <cstdint>

#include "rt/Clock.h"

namespace rt {

class FakeClock : public Clock {
public:
    // 2024-01-01T00:00:00Z, the default wall time at the start.
    static constexpr double kDefaultWallStart = 1704067200000.0;
    // A start 1 second before getTimer() wraps to negative.
    static constexpr int64_t kNearWrap = (int64_t(1) << 31) - 1000;

    explicit FakeClock(int64_t startMs = 0, double wallStartMs = kDefaultWallStart);

    int64_t monotonicMs() override;  // reads, then moves by the auto-advance step
    double wallMs() override;
    void sleepUntil(double ms) override;  // jumps forward, never back

    // Reads without the auto-advance step.
    int64_t peek() const { return now_.load(); }
    void set(int64_t ms) { now_.store(ms); }
    void advance(int64_t ms) { now_.fetch_add(ms); }
    // Every read of monotonicMs() moves time on by this much afterwards (0 turns it off).
    void setAutoAdvance(int64_t msPerRead) { step_.store(msPerRead); }
    // Sets the wall time now; from here it moves with the monotonic time.
    void setWall(double msSinceEpoch);

private:
    std::atomic<int64_t> now_;
    std::atomic<int64_t> step_{0};
    std::atomic<int64_t> wallBaseMono_;
    std::atomic<double> wallBase_;
};

}  // namespace rt
