/*
 * Works out the time left from a stored start reading whenever it is asked, so a late or missing
 * tick loses no time. The tick is a separate callback on the stage timer service. Starting again
 * leaves it in place; only stop() or another tick call takes it away.
 */
#include "starling/utils/Countdown.h"

#include "rt/Clock.h"
#include "starling/core/Starling.h"
#include "starling/utils/ReplyFields.h"

namespace starling::utils {

namespace {

// The Starling object when it has its stage timer service.
core::Starling* timers() {
    auto* s = core::Starling::current();
    return s && s->stageTimerService() ? s : nullptr;
}

}  // namespace

void Countdown::start(int64_t seconds) { startAt(seconds, rt::nowMs64()); }

void Countdown::startAt(int64_t seconds, int64_t fromMs) {
    seconds_ = seconds;
    startMs_ = fromMs;
    running_ = true;
}

void Countdown::stop() {
    running_ = false;
    seconds_ = 0;
    if (tick_) {
        if (auto* s = timers()) s->removeStageEnterFrameListener(tick_);
        tick_ = {};
    }
}

int64_t Countdown::elapsedMs() const {
    if (!running_) return 0;
    const int64_t ms = rt::nowMs64() - startMs_;
    // A start reading still in the future counts as no time passed.
    return ms > 0 ? ms : 0;
}

// Not held at 0: started with 10, it answers 7 after 3500 ms and -2 after 12 s.
int64_t Countdown::left() const { return running_ ? subSat(seconds_, elapsedSeconds()) : 0; }

void Countdown::tick(const rt::Function& fn, int delayMs) {
    auto* s = timers();
    // Removed first, so a new delay takes even for the same function.
    if (tick_ && s) s->removeStageEnterFrameListener(tick_);
    tick_ = fn;
    if (s && fn) s->addStageEnterFrameListener(fn, delayMs, -1);
}

bool Countdown::ticking() const {
    const auto* s = timers();
    return tick_ && s && s->hasStageEnterFrameListener(tick_);
}

}  // namespace starling::utils
