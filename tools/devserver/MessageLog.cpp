/*
 * Keeps received messages under one mutex and lets callers count them, copy them or block until
 * the next one of an id arrives. Messages are never removed, so a per-id counter is enough to mark
 * how far waitFor has read.
 */
#include "devserver/MessageLog.h"

namespace devserver {

void MessageLog::add(ReceivedMessage message) {
    {
        std::lock_guard lock(mutex_);
        messages_.push_back(std::move(message));
    }
    changed_.notify_all();
}

std::vector<ReceivedMessage> MessageLog::all() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::size_t MessageLog::count(std::uint16_t id) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& m : messages_) {
        n += m.id == id;
    }
    return n;
}

std::optional<ReceivedMessage> MessageLog::waitFor(std::uint16_t id,
                                                   std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    std::size_t want = taken_[id];
    const ReceivedMessage* found = nullptr;
    // With taken_[id] at 2 the scan passes two matches and stops at the third; found stays valid
    // because the lock is held until the copy is made.
    auto ready = [&] {
        std::size_t seen = 0;
        for (const auto& m : messages_) {
            if (m.id == id && seen++ == want) {
                found = &m;
                return true;
            }
        }
        return false;
    };
    if (!changed_.wait_for(lock, timeout, ready)) {
        return std::nullopt;
    }
    ++taken_[id];
    return *found;
}

}  // namespace devserver
