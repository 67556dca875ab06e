/*
 * Holds scheduled calls and running Timers in one unsorted list and runs those that are due. add()
 * and addTimer() stamp each entry with a sequence number and the current turn; runDue() copies the
 * due entries of other turns into a batch, sorts it and runs it. Cancelling takes an entry out of
 * the list and sets its flag, which is how a batch already under way learns of it.
 */
#include "rt/TimerQueue.h"

#include <algorithm>
#include <cmath>

#include "rt/Clock.h"
#include "rt/Guard.h"
#include "rt/MainLoop.h"
#include "rt/Timer.h"

namespace rt {

namespace {

thread_local TimerQueue* t_current = nullptr;

// Delays beyond this (about 285 000 years) are the same as never.
constexpr double kMaxDelay = 9.0e15;

}  // namespace

TimerQueue::TimerQueue() = default;

TimerQueue::~TimerQueue() {
    // Running Timers must not reach back into a queue that is going away.
    auto entries = std::move(entries_);
    entries_.clear();
    // Entries are detached before the local list releases their holds, so a Timer destroyed by
    // that release finds no entry to cancel.
    for (auto& e : entries) {
        e->cancelled = true;
        if (e->timer) {
            e->timer->queue_ = nullptr;
            e->timer->entry_.reset();
        }
    }
}

TimerQueue& TimerQueue::current() {
    if (t_current) return *t_current;
    return MainLoop::instance().timers();
}

void TimerQueue::setCurrent(TimerQueue* queue) { t_current = queue; }

int64_t TimerQueue::toDelayMs(double ms) {
    // Written as a negation so that NaN also gives 0. Rounding up turns 0.2 into 1, so nothing
    // fires early.
    if (!(ms > 0)) return 0;
    if (ms > kMaxDelay) ms = kMaxDelay;
    return static_cast<int64_t>(std::ceil(ms));
}

uint32_t TimerQueue::add(Function fn, double ms, std::vector<Value> args, bool repeat) {
    if (!fn) throwNullReference();
    uint32_t id = nextId_++;
    // Skips 0 when the counter wraps, since clear() ignores 0 and Timer entries carry it.
    if (nextId_ == 0) nextId_ = 1;
    int64_t delay = toDelayMs(ms);
    auto e = std::make_shared<Entry>();
    e->seq = nextSeq_++;
    e->turn = turn_;
    e->id = id;
    e->due = nowMs64() + delay;
    e->period = delay;
    e->repeat = repeat;
    e->fn = std::move(fn);
    e->args = std::move(args);
    entries_.push_back(std::move(e));
    return id;
}

std::shared_ptr<TimerQueue::Entry> TimerQueue::addTimer(Timer* timer, int64_t delayMs) {
    auto e = std::make_shared<Entry>();
    e->seq = nextSeq_++;
    e->turn = turn_;
    e->id = 0;
    e->due = nowMs64() + delayMs;
    e->period = delayMs;
    e->repeat = true;
    e->timer = timer;
    e->hold = timer->strongRef();
    entries_.push_back(e);
    return e;
}

void TimerQueue::cancel(const std::shared_ptr<Entry>& entry) {
    if (!entry || entry->cancelled) return;
    entry->cancelled = true;
    auto it = std::find(entries_.begin(), entries_.end(), entry);
    if (it != entries_.end()) entries_.erase(it);
    // Last: releasing the hold may destroy a Timer, whose destructor cancels again (a no-op).
    std::shared_ptr<Object> hold = std::move(entry->hold);
    entry->hold.reset();
}

void TimerQueue::clear(uint32_t id) {
    if (id == 0) return;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const std::shared_ptr<Entry>& e) { return e->id == id; });
    // Passes a copy: cancel() erases the list element, and a reference to that element would
    // dangle.
    if (it != entries_.end()) cancel(std::shared_ptr<Entry>(*it));
}

void TimerQueue::clearAll() {
    // A copy, because stop() and cancel() erase from entries_ during the loop.
    auto entries = entries_;
    for (auto& e : entries) {
        if (e->timer) e->timer->stop();
        else cancel(e);
    }
    // Nothing scheduled is left, so ids count from 1 again, as in a new queue (a loop that
    // starts over, such as the test driver's between cases).
    if (entries_.empty()) nextId_ = 1;
}

void TimerQueue::rearm(Entry& entry, int64_t now) {
    // With due 100 and period 30, a run at 110 gives 130; at 135 the 130 has already passed, so it
    // gives 165.
    int64_t next = entry.due + entry.period;
    entry.due = next <= now ? now + entry.period : next;
}

std::optional<int64_t> TimerQueue::earliestDue() const {
    std::optional<int64_t> best;
    for (const auto& e : entries_)
        if (!best || e->due < *best) best = e->due;
    return best;
}

void TimerQueue::runDue() {
    if (entries_.empty()) return;
    const int64_t now = nowMs64();
    std::vector<std::shared_ptr<Entry>> batch;
    for (const auto& e : entries_)
        if (e->due <= now && e->turn != turn_) batch.push_back(e);
    if (batch.empty()) return;
    std::sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });

    // Puts the flag back on every way out, and to its earlier value if runDue() is nested.
    struct Phase {
        bool& flag;
        bool old;
        ~Phase() { flag = old; }
    } phase{inPhase_, inPhase_};
    inPhase_ = true;

    for (const auto& e : batch) {
        // A callback earlier in this batch may have cancelled this entry.
        if (e->cancelled) continue;
        if (e->timer) {
            e->timer->tick(now);
            continue;
        }
        if (!e->fn.alive()) {
            cancel(e);
            continue;
        }
        if (e->repeat) rearm(*e, now);
        else cancel(e);  // first, so that clearing the id from inside the call is harmless
        const Function fn = e->fn;
        guard(e->repeat ? "interval" : "timeout", [&] { fn.call(e->args); });
    }
}

}  // namespace rt
