/*
 * Keeps a repeating entry in a TimerQueue while running and turns its ticks into events. start()
 * takes the calling thread's queue and stores the entry, the queue's runDue() calls tick(), and
 * stop() gives the entry back. A null entry_ is what stopped means, so the methods test it before
 * touching the schedule.
 */
#include "rt/Timer.h"

#include <cmath>

#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/TimerEvent.h"

namespace rt {

namespace {

constexpr int kDelayOutOfRange = 2066;

void checkDelay(double delay) {
    if (!std::isfinite(delay) || delay < 0)
        throw runtimeError<RangeError>(kDelayOutOfRange,
                                       "The Timer delay specified is out of range.");
}

}  // namespace

Timer::Timer(double delay, int repeatCount) : delay_(delay), repeatCount_(repeatCount) {
    checkDelay(delay);
}

Timer::~Timer() {
    if (entry_ && queue_) queue_->cancel(entry_);
}

void Timer::setDelay(double delay) {
    checkDelay(delay);
    delay_ = delay;
    if (running()) {
        entry_->period = TimerQueue::toDelayMs(delay_);
        entry_->due = nowMs64() + entry_->period;
    }
}

void Timer::setRepeatCount(int count) {
    repeatCount_ = count;
    if (running() && count > 0 && currentCount_ >= count) stop();
}

void Timer::start() {
    if (running()) return;
    queue_ = &TimerQueue::current();
    entry_ = queue_->addTimer(this, TimerQueue::toDelayMs(delay_));
}

void Timer::stop() {
    if (!running()) return;
    auto entry = std::move(entry_);
    entry_.reset();
    // The queue may hold the last reference to this timer: keep it for the rest of the call.
    std::shared_ptr<Object> self = strongRef();
    if (queue_) queue_->cancel(entry);
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::tick(int64_t now) {
    std::shared_ptr<Object> self = strongRef();
    if (!entry_) return;
    // Rearmed before the listeners run, so a setDelay() or stop() made by one of them has the last
    // word.
    if (queue_) queue_->rearm(*entry_, now);
    ++currentCount_;
    dispatchGuarded(std::make_shared<TimerEvent>(TimerEvent::TIMER));
    // A listener may have stopped or reset the timer, so running() is asked again. Stopping before
    // timerComplete lets its listener call start() and get a new entry.
    if (running() && repeatCount_ > 0 && currentCount_ >= repeatCount_) {
        stop();
        dispatchGuarded(std::make_shared<TimerEvent>(TimerEvent::TIMER_COMPLETE));
    }
}

}  // namespace rt
