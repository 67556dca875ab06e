/*
 * Runs each background worker as a thread looping over pollers, posted tasks and due timers, while
 * the primordial core forwards its posts to MainLoop. start() registers the core and launches
 * run(); terminate() raises stop_, which the loop tests between steps, and finished() then asks
 * the main loop to join the thread. Other threads reach a worker through the inbox, channel list
 * and shared properties, which mu_ guards, and wake_ ends its sleep.
 */
#include "rt/WorkerCore.h"

#include <algorithm>

#include "rt/ChannelCore.h"
#include "rt/Clock.h"
#include "rt/DeepCopy.h"
#include "rt/Event.h"
#include "rt/Guard.h"
#include "rt/MainLoop.h"
#include "rt/MessageChannel.h"
#include "rt/Object.h"
#include "rt/TimerQueue.h"
#include "rt/Worker.h"

namespace rt {

namespace {

// The background worker whose loop runs on this thread, and its own handle.
thread_local WorkerCore* t_core = nullptr;
thread_local std::shared_ptr<Worker> t_self;

// Started background workers, until their threads are joined.
struct Registry {
    std::mutex mu;
    // Strong references: a started core outlives its handles until forget() drops it after the
    // join.
    std::vector<std::shared_ptr<WorkerCore>> live;
};

Registry& registry() {
    static auto* r = new Registry;  // never destroyed: threads may report in during exit
    return *r;
}

void forget(const WorkerCore* core) {
    std::shared_ptr<WorkerCore> last;  // released outside the lock
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    auto it = std::find_if(r.live.begin(), r.live.end(),
                           [&](const auto& c) { return c.get() == core; });
    // A normal case: waitForExit() and the posted reap() can both get here for the same core.
    if (it == r.live.end()) return;
    last = std::move(*it);
    r.live.erase(it);
}

}  // namespace

WorkerCore::WorkerCore(std::string name, WorkerEntry entry)
    : name_(std::move(name)), entry_(std::move(entry)), primordial_(false) {}

WorkerCore::WorkerCore(PrimordialTag) : primordial_(true) { state_ = State::Running; }

WorkerCore::~WorkerCore() {
    if (!thread_.joinable()) return;
    // A thread cannot join itself, and destroying a std::thread that is still joinable ends the
    // process, so this case detaches.
    if (thread_.get_id() == std::this_thread::get_id()) {
        // The loop let go of the last reference on its own way out.
        thread_.detach();
        return;
    }
    stop_ = true;
    wake_.notify_all();
    thread_.join();
}

const std::shared_ptr<WorkerCore>& WorkerCore::primordial() {
    static auto* p = new std::shared_ptr<WorkerCore>(new WorkerCore(PrimordialTag{}));
    return *p;
}

std::shared_ptr<WorkerCore> WorkerCore::ofThisThread() {
    if (t_core) return t_core->shared_from_this();
    return primordial();
}

bool WorkerCore::onBackgroundThread() { return t_core != nullptr; }

std::shared_ptr<Worker> WorkerCore::ownHandle() { return t_self; }

void WorkerCore::post(Task task) {
    if (primordial_) {
        MainLoop::instance().post(std::move(task));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mu_);
        // Once the loop is stopping nothing would run the task, so it is dropped. Tasks posted
        // before start() are kept and run after the entry function.
        if (ended_ || stop_) return;
        inbox_.push_back(std::move(task));
    }
    wake_.notify_all();
}

bool WorkerCore::start() {
    if (primordial_) return false;
    State expected = State::New;
    // The exchange lets one caller through when several race, and keeps a worker that was
    // terminated while new from ever starting.
    if (!state_.compare_exchange_strong(expected, State::Running)) return false;
    {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mu);
        r.live.push_back(shared_from_this());
    }
    // The thread holds its own reference, so the core stays alive throughout run().
    thread_ = std::thread([self = shared_from_this()] { self->run(); });
    announceState(State::Running);
    return true;
}

bool WorkerCore::terminate() {
    if (primordial_) return false;
    // The exchange returns the earlier state, so only the first call closes the channels and
    // announces the change.
    State was = state_.exchange(State::Terminated);
    if (was == State::Terminated) return false;
    std::vector<std::weak_ptr<ChannelCore>> channels;
    {
        std::lock_guard<std::mutex> lock(mu_);
        // Set under mu_ so that the loop cannot test stop_, miss the notify and sleep on, and so
        // that attach() either gets its channel into the swapped list or sees stop_.
        stop_ = true;
        channels.swap(channels_);
    }
    wake_.notify_all();
    for (const auto& weak : channels)
        if (auto ch = weak.lock()) ch->closeNow();
    announceState(State::Terminated);
    return true;
}

void WorkerCore::announceState(State announced) {
    // Announced on the main loop, to the handle createWorker gave. An announcement overtaken by a
    // later change is skipped.
    primordial()->post([core = shared_from_this(), announced] {
        // If start() and terminate() both happen before the main loop's next turn, the Running
        // task finds Terminated and returns; the Terminated task then dispatches the single event.
        if (core->state() != announced) return;
        if (auto handle = core->mainHandle.lock()) handle->dispatchGuardedWith(Event::WORKER_STATE);
    });
}

bool WorkerCore::waitForExit(int maxMs) {
    if (primordial_ || t_core == this) return false;
    // No thread to join: the worker never started or was joined already.
    if (!thread_.joinable()) return true;
    {
        std::unique_lock<std::mutex> lock(mu_);
        // On a timeout the thread stays joinable and registered, so a later call or reap() can
        // still finish the job.
        if (!wake_.wait_for(lock, std::chrono::milliseconds(std::max(0, maxMs)),
                            [&] { return exited_; }))
            return false;
    }
    thread_.join();
    forget(this);
    return true;
}

int WorkerCore::addPoller(std::string name, Task poll) {
    int handle = nextPoller_++;
    // Shared ownership lets removePoller() flag an entry that a running pass still holds. The list
    // has no lock of its own, so pollers are added and removed on the worker's thread.
    pollers_.push_back(std::make_shared<Poller>(Poller{handle, std::move(name), std::move(poll)}));
    return handle;
}

void WorkerCore::removePoller(int handle) {
    std::erase_if(pollers_, [&](const std::shared_ptr<Poller>& p) {
        if (p->handle != handle) return false;
        p->removed = true;
        return true;
    });
}

void WorkerCore::runPollers() {
    if (pollers_.empty()) return;
    // Walks a copy because a poll may add or remove pollers: one added now first runs next turn,
    // one removed now is skipped through its flag.
    const auto pollers = pollers_;
    for (const auto& p : pollers) {
        if (stop_) return;
        if (!p->removed) guard(p->name, [&] { p->poll(); });
    }
}

void WorkerCore::attach(const std::shared_ptr<ChannelCore>& channel) {
    if (primordial_) return;  // never terminated
    bool closeIt = false;
    {
        std::lock_guard<std::mutex> lock(mu_);
        // terminate() has already taken the list, so a channel arriving this late has to be closed
        // here, once mu_ is released.
        if (stop_) {
            closeIt = true;
        } else {
            std::erase_if(channels_, [](const auto& w) { return w.expired(); });
            channels_.push_back(channel);
        }
    }
    if (closeIt) channel->closeNow();
}

void WorkerCore::setShared(const std::string& key, Value copy,
                           std::shared_ptr<ChannelCore> channel) {
    Shared old;  // released outside the lock
    // Locked after `old` is declared: locals die in reverse order, so mu_ is free before the
    // previous value or channel is released.
    std::lock_guard<std::mutex> lock(mu_);
    Shared& slot = shared_[key];
    old = std::move(slot);
    slot = Shared{std::move(copy), std::move(channel)};
}

Value WorkerCore::getShared(const std::string& key,
                            std::shared_ptr<ChannelCore>& channelOut) const {
    // Cleared first, so a caller's earlier channel is not mistaken for the answer when the key is
    // missing.
    channelOut.reset();
    std::lock_guard<std::mutex> lock(mu_);
    auto it = shared_.find(key);
    if (it == shared_.end()) return Value();
    if (it->second.channel) {
        channelOut = it->second.channel;
        return Value();
    }
    // Copied under the lock: the stored copy is read by one thread at a time.
    return deepCopy(it->second.value);
}

void WorkerCore::sleepUntilWork(TimerQueue& timers, Steady::time_point lastTurn) {
    std::unique_lock<std::mutex> lock(mu_);
    // Turns are at least 1 ms apart, whatever is waiting.
    wake_.wait_until(lock, lastTurn + std::chrono::milliseconds(1), [&] { return stop_.load(); });
    if (stop_) return;
    // Pollers do not signal wake_, so having one caps the sleep at the poll interval.
    int64_t waitMs = pollers_.empty() ? kMaxIdleMs : kPollIntervalMs;
    // A timer due in 3 ms shortens a longer wait to 3; one overdue by 5 ms gives -5, clamped to 0,
    // so the turn starts at once.
    if (auto due = timers.earliestDue()) waitMs = std::clamp<int64_t>(*due - nowMs64(), 0, waitMs);
    wake_.wait_for(lock, std::chrono::milliseconds(waitMs),
                   [&] { return stop_.load() || !inbox_.empty(); });
}

void WorkerCore::run() {
    t_core = this;
    {
        TimerQueue timers;
        TimerQueue::setCurrent(&timers);
        t_self = std::shared_ptr<Worker>(new Worker(shared_from_this(), Worker::Side::Inside));
        setThreadUncaughtErrorTarget(t_self->uncaughtErrorEvents());

        // Keeps the object returned by the entry function alive until the wind-down.
        std::shared_ptr<Object> root;
        std::vector<Task> tasks;
        turns_.fetch_add(1);
        timers.beginTurn();
        guard("worker " + name_, [&] {
            if (entry_) root = entry_();
        });
        Steady::time_point lastTurn = Steady::now();
        while (!stop_) {
            sleepUntilWork(timers, lastTurn);
            if (stop_) break;
            lastTurn = Steady::now();
            turns_.fetch_add(1);
            timers.beginTurn();
            runPollers();
            {
                std::lock_guard<std::mutex> lock(mu_);
                // Taking the whole batch lets tasks run without mu_, so they may post to this
                // worker; what they post waits for the next turn.
                tasks.swap(inbox_);
            }
            for (auto& task : tasks) {
                if (stop_) break;  // a terminated worker drops what is left
                guard("worker message", [&] { task(); });
            }
            tasks.clear();
            guard("worker timers", [&] { timers.runDue(); });
        }

        // Wind down on this thread: everything the worker made is released here.
        std::vector<Task> dropped;
        {
            std::lock_guard<std::mutex> lock(mu_);
            // Set in the same locked step that empties the inbox, so no task can slip in
            // afterwards; the dropped ones are destroyed after unlocking.
            ended_ = true;
            dropped.swap(inbox_);
        }
        dropped.clear();
        tasks.clear();
        // Timers, pollers and root go while t_self, t_core and the current TimerQueue are still
        // set, so destructors that look up the current worker still find it.
        timers.clearAll();
        pollers_.clear();
        root.reset();
        setThreadUncaughtErrorTarget(nullptr);
        t_self.reset();
        TimerQueue::setCurrent(nullptr);
    }
    t_core = nullptr;
    finished();
}

void WorkerCore::finished() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        // Set last, after the wind-down, so a waiter that sees it has only a short join left.
        exited_ = true;
    }
    wake_.notify_all();
    // The main loop joins the thread on a later turn, unless someone waits for it first.
    primordial()->post([core = shared_from_this()] { reap(core); });
}

void WorkerCore::reap(const std::shared_ptr<WorkerCore>& core) {
    // The thread may have been joined by waitForExit() in the meantime; then only the registry is
    // checked.
    if (core->thread_.joinable()) core->thread_.join();
    forget(core.get());
}

bool WorkerCore::terminateAll(int maxMs) {
    if (t_core) return false;
    std::vector<std::shared_ptr<WorkerCore>> live;
    {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mu);
        // Copied because waitForExit() calls forget(), which takes the same mutex and erases from
        // this list.
        live = r.live;
    }
    for (const auto& core : live) core->terminate();
    // One deadline for all: with maxMs 100, if the first worker takes 70 ms, the second has 30
    // left. All are told to stop beforehand, so they wind down in parallel.
    const auto until = Steady::now() + std::chrono::milliseconds(std::max(0, maxMs));
    bool all = true;
    for (const auto& core : live) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Steady::now());
        if (!core->waitForExit(static_cast<int>(std::max<int64_t>(0, left.count())))) all = false;
    }
    return all;
}

size_t WorkerCore::liveCount() {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    // Terminated workers still count until their thread has been joined and forgotten.
    return r.live.size();
}

}  // namespace rt
