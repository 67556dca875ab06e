// rt::Timer: "timer" every delay ms, repeatCount times (0: for ever), then "timerComplete".
// While it runs, the loop's timer queue holds it (when it is shared-owned), so a Timer nobody
// else keeps still completes. It ticks at most once per turn and never in bursts.
#pragma once

#include <memory>

#include "rt/EventDispatcher.h"
#include "rt/TimerQueue.h"

namespace rt {

class Timer : public EventDispatcher {
public:
    // A negative or non-finite delay throws RangeError 2066.
    explicit Timer(double delay, int repeatCount = 0);
    ~Timer() override;

    double delay() const { return delay_; }
    // While running, the wait starts again from now with the new delay.
    void setDelay(double delay);
    int repeatCount() const { return repeatCount_; }
    // A count at or below currentCount stops a running timer without "timerComplete".
    void setRepeatCount(int count);
    // Raised before each "timer" event.
    int currentCount() const { return currentCount_; }
    bool running() const { return entry_ != nullptr; }

    // Starts the wait; nothing happens while running. The first tick comes >= delay later.
    void start();
    // Stops and keeps currentCount.
    void stop();
    // Stops and sets currentCount to 0.
    void reset();

private:
    friend class TimerQueue;
    void tick(int64_t now);

    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    TimerQueue* queue_ = nullptr;
    std::shared_ptr<TimerQueue::Entry> entry_;
};

}  // namespace rt
