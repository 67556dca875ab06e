// rt::Worker: a background worker of the runtime, or the primordial worker (the main thread).
//
// Workers come from WorkerDomain::createWorker(moduleName). The state goes "new" -> "running"
// (start()) -> "terminated" (terminate()); each change is visible at once in state() and is
// announced by a "workerState" event on the handle createWorker gave, in a later turn of the main
// loop. A "running" announcement that arrives after the worker was terminated is skipped.
// terminate() is a cooperative stop: the worker finishes the handler or timer it is running,
// then ends; every message still queued on its channels, in either direction, is dropped and
// none of them is announced.
//
// Each thread sees its own handle of a worker. Worker::current() is the calling thread's worker:
// the primordial one on the main thread, the worker's own inside it. Inside a worker an uncaught
// error goes to Worker::current()->uncaughtErrorEvents() as "uncaughtError" and, unless a handler
// prevents the default, to the log; the worker runs on.
//
// Shared properties carry what a worker needs at start: setSharedProperty stores a copy of a
// value (as MessageChannel::send copies) and getSharedProperty answers a new copy each time, on
// any thread; a MessageChannel is stored by reference and read back as the reading thread's own
// handle of the same channel.
//
// A worker has timers, files and decoding but no display, audio device or "enterFrame": those
// belong to the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rt/EventDispatcher.h"
#include "rt/Value.h"

namespace rt {

class MessageChannel;
class WorkerCore;

class Worker : public EventDispatcher {
public:
    static constexpr std::string_view NEW = "new";
    static constexpr std::string_view RUNNING = "running";
    static constexpr std::string_view TERMINATED = "terminated";

    ~Worker() override;

    // The worker of the calling thread.
    static std::shared_ptr<Worker> current();

    bool isPrimordial() const;
    // "new", "running" or "terminated". The primordial worker is always "running".
    std::string_view state() const;
    // The module name it was created from ("" for the primordial worker).
    const std::string& name() const;

    // Starts a new worker; does nothing in any other state, or on a handle inside the worker.
    void start();
    // Stops the worker (also from inside it). Answers false when it was already terminated,
    // and for the primordial worker, which cannot be terminated.
    bool terminate();

    // Stores a copy of value (functions and display objects throw ArgumentError), or the
    // channel itself when value is a MessageChannel.
    void setSharedProperty(const std::string& key, const Value& value);
    // A new copy of the stored value, this thread's handle of a stored channel, or undefined.
    Value getSharedProperty(const std::string& key) const;
    // The stored channel as this thread's handle, or null when key holds no channel.
    std::shared_ptr<MessageChannel> getSharedChannel(const std::string& key) const;

    // A new channel from this worker to receiver; its "channelMessage" events run on the
    // receiver's loop. Throws TypeError 1009 for a null receiver.
    std::shared_ptr<MessageChannel> createMessageChannel(const std::shared_ptr<Worker>& receiver);

    // Where this worker's uncaught errors go: inside a worker, its own dispatcher; for the
    // primordial worker, Application::uncaughtErrorEvents(). A handle of a background worker
    // held on another thread answers null: its errors are dispatched on its own thread.
    std::shared_ptr<EventDispatcher> uncaughtErrorEvents() const;

    // Waits up to maxMs of real time for the worker's thread to end after terminate(), and
    // joins it. True when no thread of it is left. For shutdown and tests.
    bool waitForExit(int maxMs);
    // Loop turns the worker has begun, for diagnostics and tests.
    uint64_t turnCount() const;

private:
    friend class WorkerCore;
    friend class WorkerDomain;
    enum class Side { Main, Inside };
    Worker(std::shared_ptr<WorkerCore> core, Side side);

    std::shared_ptr<WorkerCore> core_;
    Side side_;
    std::shared_ptr<EventDispatcher> uncaught_;  // inside a worker only
};

}  // namespace rt
