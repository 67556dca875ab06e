// The one source of time. Every reading of the monotonic timer, the wall clock and the local time
// zone goes through the installed rt::Clock; tests install a FakeClock and drive time themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since the clock started, never decreasing, in 64 bits.
    virtual int64_t monotonicMs() = 0;
    // Milliseconds since 1970-01-01T00:00:00Z.
    virtual double wallMs() = 0;
    // Blocks until monotonicMs() reaches ms (fractions allowed); a fake clock jumps there.
    virtual void sleepUntil(double ms) = 0;

    // Minutes that local time is ahead of UTC at the given instant (UTC+8 gives 480): the fixed
    // offset when one is set, else the system's zone rules.
    virtual int localOffsetMinutes(double utcMs) const;
    // Fixes the local zone to an offset in minutes ahead of UTC, or follows the system zone.
    void setTimeZoneOffset(std::optional<int> minutesAheadOfUtc) { zone_ = minutesAheadOfUtc; }
    std::optional<int> timeZoneOffset() const { return zone_; }

    // Installs the clock everything reads; null installs a new real clock. Install before other
    // threads read the clock (at start, or in a test before anything runs).
    static void install(std::shared_ptr<Clock> clock);
    static Clock& current();
    static std::shared_ptr<Clock> currentShared();
    // A clock reading std::chrono's steady and system clocks, started now.
    static std::shared_ptr<Clock> makeReal();

private:
    std::optional<int> zone_;
};

// The runtime's getTimer(): milliseconds since start as an int. It wraps after 2^31 ms, so code
// of the layers takes differences with nowMs64() instead.
int32_t getTimer();
// Milliseconds from an earlier getTimer() reading to a later one (now by default), taken mod 2^32
// so the wrap is crossed safely: right for any span under 2^31 ms (24.8 days), which is what a
// difference of two int readings can hold at all. Spans that may be longer belong on nowMs64().
int32_t timerSpan(int32_t earlier, int32_t later);
int32_t msSince(int32_t earlier);
// Milliseconds since start in 64 bits.
int64_t nowMs64();
// Milliseconds since the epoch, from the installed clock.
double wallClockMs();

}  // namespace rt
