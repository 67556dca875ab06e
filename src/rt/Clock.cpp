/*
 * Keeps the installed clock in one process-wide slot, as a shared pointer that owns it and an
 * atomic raw pointer for readers. The slot starts out with a real clock, so time can be read
 * before anything is installed. The free functions at the end reach the clock's virtual methods
 * through the raw pointer.
 */
#include "rt/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

namespace rt {

namespace {

class RealClock final : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}

    int64_t monotonicMs() override {
        auto d = std::chrono::steady_clock::now() - start_;
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    }
    double wallMs() override {
        auto d = std::chrono::system_clock::now().time_since_epoch();
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
        return static_cast<double>(ms);
    }
    void sleepUntil(double ms) override {
        // The negated test also returns for NaN, which must not reach the duration cast.
        if (!(ms > 0)) return;
        auto at = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double, std::milli>(ms));
        std::this_thread::sleep_until(at);
    }

private:
    std::chrono::steady_clock::time_point start_;
};

struct ClockSlot {
    std::shared_ptr<Clock> owner;
    std::atomic<Clock*> raw{nullptr};
};

ClockSlot& slot() {
    static auto* s = [] {
        auto* p = new ClockSlot;  // never destroyed: timers may read the clock during shutdown
        p->owner = std::make_shared<RealClock>();
        p->raw.store(p->owner.get());
        return p;
    }();
    return *s;
}

}  // namespace

int Clock::localOffsetMinutes(double utcMs) const {
    if (zone_) return *zone_;
    if (!std::isfinite(utcMs)) return 0;
    // Floor keeps instants before 1970 in the right second: -500 ms gives -1, where the cast alone
    // would give 0.
    std::time_t t = static_cast<std::time_t>(std::floor(utcMs / 1000.0));
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return static_cast<int>(tm.tm_gmtoff / 60);
}

void Clock::install(std::shared_ptr<Clock> clock) {
    if (!clock) clock = makeReal();
    auto& s = slot();
    // Must precede the move, which empties clock; the old clock is also released only once raw no
    // longer points to it.
    s.raw.store(clock.get());
    s.owner = std::move(clock);
}

Clock& Clock::current() { return *slot().raw.load(std::memory_order_acquire); }

std::shared_ptr<Clock> Clock::currentShared() { return slot().owner; }

std::shared_ptr<Clock> Clock::makeReal() { return std::make_shared<RealClock>(); }

int32_t getTimer() { return static_cast<int32_t>(static_cast<uint32_t>(nowMs64())); }

int32_t timerSpan(int32_t earlier, int32_t later) {
    // Unsigned subtraction wraps where signed would overflow: from 2147483647 to -2147483648 gives
    // 1.
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

int32_t msSince(int32_t earlier) { return timerSpan(earlier, getTimer()); }

int64_t nowMs64() { return Clock::current().monotonicMs(); }

double wallClockMs() { return Clock::current().wallMs(); }

}  // namespace rt
