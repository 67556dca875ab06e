// The timer phase of a loop: timeouts, intervals and running rt::Timers, with the runtime's
// setTimeout family on top. Each loop (the main loop, later each worker loop) has its own queue;
// the free functions use the queue of the calling thread.
//
// A timeout is due when now - start >= ms (ms <= 0 counts as 0) and runs in the timer phase of a
// later turn, never inside the call that scheduled it nor in the turn it was scheduled in (the
// loop marks each turn's start with beginTurn()). Due entries run by due time, then by the
// order they were scheduled (timeout ids ascend in that order). An interval or Timer runs at most once per turn and never makes
// up for lost time: when it is late, its next due time is now + period.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "rt/Function.h"
#include "rt/Value.h"

namespace rt {

class Timer;

class TimerQueue {
public:
    struct Entry {
        uint64_t seq;
        uint64_t turn;   // the turn it was scheduled in
        uint32_t id;     // of a timeout or interval; 0 for a Timer
        int64_t due;     // nowMs64() time
        int64_t period;  // of an interval or Timer
        bool repeat;
        bool cancelled = false;
        Function fn;
        std::vector<Value> args;
        Timer* timer = nullptr;
        std::shared_ptr<Object> hold;  // keeps a running, shared-owned Timer alive
    };

    TimerQueue();
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;
    ~TimerQueue();

    // The queue of the calling thread: the one installed by setCurrent, else the main loop's.
    static TimerQueue& current();
    // Installs a worker loop's queue for the calling thread (null: back to the main loop's).
    static void setCurrent(TimerQueue* queue);

    // Schedules fn(args...) after ms; answers its id (from 1, never 0).
    uint32_t add(Function fn, double ms, std::vector<Value> args, bool repeat);
    // Cancels a timeout or interval; unknown, fired and cleared ids are ignored.
    void clear(uint32_t id);
    // Marks the start of a loop turn: what is scheduled from now on runs in a later turn.
    void beginTurn() { ++turn_; }
    // Runs everything due that was scheduled before this turn; the loop's timer phase.
    void runDue();

    bool inTimerPhase() const { return inPhase_; }
    // The earliest due time of anything scheduled, for loops that sleep until then.
    std::optional<int64_t> earliestDue() const;
    // Scheduled timeouts, intervals and running Timers.
    size_t size() const { return entries_.size(); }
    // Cancels everything scheduled.
    void clearAll();

    // Milliseconds as the queue counts them: NaN and negatives give 0, fractions round up.
    static int64_t toDelayMs(double ms);

private:
    friend class Timer;
    std::shared_ptr<Entry> addTimer(Timer* timer, int64_t delayMs);
    void cancel(const std::shared_ptr<Entry>& entry);
    void rearm(Entry& entry, int64_t now);

    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t nextSeq_ = 1;
    uint64_t turn_ = 0;
    uint32_t nextId_ = 1;
    bool inPhase_ = false;
};

namespace detail {
inline Function asFunction(const Function& f) { return f; }
template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Function>)
Function asFunction(F&& f) {
    return fn(std::forward<F>(f));
}
}  // namespace detail

// The runtime's timeouts. fn is an rt::Function (bound weakly, skipped once its object is gone)
// or any callable; args are passed to it as Values.
template <class F, class... A>
uint32_t setTimeout(F&& fn, double ms, A&&... args) {
    return TimerQueue::current().add(detail::asFunction(std::forward<F>(fn)), ms,
                                     std::vector<Value>{Value(std::forward<A>(args))...}, false);
}
template <class F, class... A>
uint32_t setInterval(F&& fn, double ms, A&&... args) {
    return TimerQueue::current().add(detail::asFunction(std::forward<F>(fn)), ms,
                                     std::vector<Value>{Value(std::forward<A>(args))...}, true);
}
inline void clearTimeout(uint32_t id) { TimerQueue::current().clear(id); }
inline void clearInterval(uint32_t id) { TimerQueue::current().clear(id); }

}  // namespace rt
