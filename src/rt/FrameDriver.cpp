/*
 * Swaps the installed clock for a settable one while the object lives and steps the main loop by
 * hand, moving time before each turn.
 */
#include "rt/FrameDriver.h"

namespace rt {

FrameDriver::FrameDriver(std::shared_ptr<FakeClock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<FakeClock>()),
      previous_(Clock::currentShared()) {
    // The initializer list has already read the current clock into previous_, so installing here
    // cannot lose it.
    Clock::install(clock_);
    MainLoop::instance().clearExit();
}

FrameDriver::~FrameDriver() { Clock::install(previous_); }

void FrameDriver::turn(int64_t ms) {
    clock_->advance(ms);
    MainLoop::instance().turn();
}

void FrameDriver::turns(int count, int64_t ms) {
    for (int i = 0; i < count; ++i) turn(ms);
}

bool FrameDriver::runUntil(const std::function<bool()>& done, int maxTurns, int64_t ms) {
    for (int i = 0; i < maxTurns; ++i) {
        if (done()) return true;
        if (MainLoop::instance().exitRequested()) break;
        turn(ms);
    }
    return done();
}

}  // namespace rt
