// The shared state of one worker, behind the Worker handles that each thread sees: its state,
// its shared properties, the channels that end at it, its inbox of work and, for a background
// worker, its thread and loop. It is the only place with locks; game code never sees them.
//
// The primordial worker is the main thread: work posted to it runs through MainLoop::post in the
// I/O phase of a later turn. A background worker runs its module's entry function on its own
// thread in its first turn, then loops: each turn runs its pollers, then the work posted to it
// (channel messages), in posting order, then its due timers. Between turns it sleeps until the
// next posted work or the earliest due timer, and turns are at least 1 ms apart in real time,
// so an endless 1 ms timer never spins. The pacing waits on real time even under a test's fake
// clock: a fake clock only moves when the test moves it, and a worker must never jump it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rt/Value.h"

namespace rt {

class ChannelCore;
class Object;
class TimerQueue;
class Worker;

// A compiled-in worker module: runs on the worker's thread when it starts and answers the
// worker's main object, which the worker keeps until it ends (null is allowed).
using WorkerEntry = std::function<std::shared_ptr<Object>()>;

class WorkerCore : public std::enable_shared_from_this<WorkerCore> {
public:
    enum class State { New, Running, Terminated };
    using Task = std::function<void()>;

    // Longest sleep between two checks of an idle worker, so a replaced or moved clock is
    // noticed even when no work arrives.
    static constexpr int kMaxIdleMs = 50;
    // Longest sleep between two turns while the worker has pollers (CurrentLoop::addPoller).
    static constexpr int kPollIntervalMs = 5;

    // A background worker that has not started.
    WorkerCore(std::string name, WorkerEntry entry);
    WorkerCore(const WorkerCore&) = delete;
    WorkerCore& operator=(const WorkerCore&) = delete;
    ~WorkerCore();

    static const std::shared_ptr<WorkerCore>& primordial();
    // The worker of the calling thread: a background worker's own, else the primordial one.
    static std::shared_ptr<WorkerCore> ofThisThread();
    // True on a background worker's thread.
    static bool onBackgroundThread();
    // On a background worker's thread, the worker's own handle; else null.
    static std::shared_ptr<Worker> ownHandle();

    bool isPrimordial() const { return primordial_; }
    const std::string& name() const { return name_; }
    State state() const { return state_.load(); }
    bool stopRequested() const { return stop_.load(); }
    // Turns the worker's loop has begun (0 before its thread runs; 0 for the primordial).
    uint64_t turnCount() const { return turns_.load(); }

    // Runs task on this worker's loop in a later turn; dropped once the worker has ended.
    void post(Task task);

    // New -> Running: starts the thread. Answers false when not new.
    bool start();
    // -> Terminated: asks the loop to stop after the work in hand, closes every channel that
    // starts or ends here (their pending messages are dropped). Answers false when already
    // terminated, or for the primordial worker.
    bool terminate();
    // Waits up to maxMs of real time for the thread to end, then joins it. Answers true when no
    // thread is left running (also when it never started).
    bool waitForExit(int maxMs);

    // Pollers of this worker's loop, run once per turn before the posted work; call these on
    // the worker's own thread only (through CurrentLoop).
    int addPoller(std::string name, Task poll);
    void removePoller(int handle);

    // Remembers a channel from or to this worker, for terminate().
    void attach(const std::shared_ptr<ChannelCore>& channel);

    // Shared properties: a value is stored as the caller's copy and read back as a new copy;
    // a channel is stored by reference.
    void setShared(const std::string& key, Value copy, std::shared_ptr<ChannelCore> channel);
    // The copy of a stored value (undefined when absent), or the stored channel in channelOut.
    Value getShared(const std::string& key, std::shared_ptr<ChannelCore>& channelOut) const;

    // The handle game code got from createWorker; read and written on the main thread only.
    std::weak_ptr<Worker> mainHandle;

    // Every started background worker stays here until its thread has been joined.
    // Terminates them all and joins them within maxMs; true when none is left.
    static bool terminateAll(int maxMs);
    static size_t liveCount();

private:
    struct PrimordialTag {};
    explicit WorkerCore(PrimordialTag);

    using Steady = std::chrono::steady_clock;

    struct Poller {
        int handle;
        std::string name;
        Task poll;
        bool removed = false;
    };

    void run();
    void runPollers();
    void sleepUntilWork(TimerQueue& timers, Steady::time_point lastTurn);
    void announceState(State announced);
    void finished();
    static void reap(const std::shared_ptr<WorkerCore>& core);

    const std::string name_;
    WorkerEntry entry_;
    const bool primordial_;
    std::atomic<State> state_{State::New};
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> turns_{0};

    mutable std::mutex mu_;
    std::condition_variable wake_;
    std::vector<Task> inbox_;
    bool ended_ = false;   // the loop has left; nothing posted runs any more
    bool exited_ = false;  // the thread function has returned
    std::thread thread_;
    std::vector<std::weak_ptr<ChannelCore>> channels_;
    struct Shared {
        Value value;
        std::shared_ptr<ChannelCore> channel;
    };
    std::map<std::string, Shared> shared_;
    // Touched by the worker's own thread only.
    std::vector<std::shared_ptr<Poller>> pollers_;
    int nextPoller_ = 1;
};

}  // namespace rt
