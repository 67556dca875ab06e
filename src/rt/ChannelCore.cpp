/*
 * Passes messages between threads through one mutex-guarded queue, whose state only moves forward:
 * Open, then Closing while messages remain after close(), then Closed.
 */
#include "rt/ChannelCore.h"

#include <chrono>
#include <utility>

namespace rt {

namespace {

// How often a blocked receive looks at its stop condition.
constexpr auto kBlockedCheck = std::chrono::milliseconds(10);

}  // namespace

ChannelCore::ChannelCore(std::weak_ptr<WorkerCore> sender, std::weak_ptr<WorkerCore> receiver)
    : sender_(std::move(sender)), receiver_(std::move(receiver)) {}

bool ChannelCore::push(Value message, int queueLimit) {
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (state_ != State::Open) return false;
        // A negative limit means unbounded and must be ruled out before the unsigned cast; with a
        // limit of 2, a third push fails while two wait.
        if (queueLimit >= 0 && queue_.size() >= static_cast<size_t>(queueLimit)) return false;
        queue_.push_back(std::move(message));
    }
    arrived_.notify_all();
    return true;
}

bool ChannelCore::available() const {
    std::lock_guard<std::mutex> lock(mu_);
    return !queue_.empty();
}

bool ChannelCore::take(Value& out, bool block, const std::function<bool()>& stop) {
    std::unique_lock<std::mutex> lock(mu_);
    if (block) {
        // stop() runs with mu_ held, so it must not call this channel's locking methods.
        while (queue_.empty() && state_ == State::Open && !(stop && stop()))
            arrived_.wait_for(lock, kBlockedCheck);
    }
    if (queue_.empty()) return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    // Taking the last message finishes what close() began.
    if (state_ == State::Closing && queue_.empty()) state_ = State::Closed;
    return true;
}

void ChannelCore::close() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (state_ != State::Open) return;
        // An empty queue goes straight to Closed, because no later take() would end Closing.
        state_ = queue_.empty() ? State::Closed : State::Closing;
    }
    arrived_.notify_all();
}

void ChannelCore::closeNow() {
    std::deque<Value> dropped;
    {
        std::lock_guard<std::mutex> lock(mu_);
        // Shares one lock with the swap, so no push lands in between.
        state_ = State::Closed;
        dropped.swap(queue_);
    }
    arrived_.notify_all();
    // The dropped copies are released here, outside the lock.
}

ChannelCore::State ChannelCore::state() const {
    std::lock_guard<std::mutex> lock(mu_);
    return state_;
}

}  // namespace rt
