// The shared state of one message channel, behind the MessageChannel handles that each thread
// sees: the queue of copied messages and the channel's state. Every message in the queue is a
// copy that only the queue owns, so the thread that takes it becomes its only owner.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "rt/Value.h"

namespace rt {

class WorkerCore;

class ChannelCore {
public:
    enum class State { Open, Closing, Closed };

    // The two ends are held weakly: a worker's shared properties hold its channels.
    ChannelCore(std::weak_ptr<WorkerCore> sender, std::weak_ptr<WorkerCore> receiver);
    ChannelCore(const ChannelCore&) = delete;
    ChannelCore& operator=(const ChannelCore&) = delete;

    std::shared_ptr<WorkerCore> sender() const { return sender_.lock(); }
    std::shared_ptr<WorkerCore> receiver() const { return receiver_.lock(); }

    // Queues a message the caller copied. False when the channel is not open, or when
    // queueLimit >= 0 and that many messages are already queued.
    bool push(Value message, int queueLimit);
    bool available() const;
    // Takes the oldest message into out. With block, waits until one arrives, the channel
    // closes or stop() answers true (checked every few milliseconds). False when none was taken.
    bool take(Value& out, bool block, const std::function<bool()>& stop);
    // Stops taking new messages; the queued ones can still be received ("closing"), and the
    // channel is closed once they are.
    void close();
    // Closes at once and drops every queued message.
    void closeNow();
    State state() const;

private:
    mutable std::mutex mu_;
    std::condition_variable arrived_;
    std::deque<Value> queue_;
    State state_ = State::Open;
    std::weak_ptr<WorkerCore> sender_;
    std::weak_ptr<WorkerCore> receiver_;
};

}  // namespace rt
