// A thread-safe record of received messages that tests can wait on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "devserver/ReceivedMessage.h"

namespace devserver {

class MessageLog {
public:
    void add(ReceivedMessage message);

    // Every message so far, in arrival order.
    std::vector<ReceivedMessage> all() const;
    // How many messages with this id arrived so far.
    std::size_t count(std::uint16_t id) const;

    // The next message with this id that no earlier call returned, waiting up to `timeout` for
    // it to arrive; nothing when it did not. Successive calls step through the messages of the
    // id in arrival order, whether they arrived before the call or during it.
    std::optional<ReceivedMessage> waitFor(std::uint16_t id, std::chrono::milliseconds timeout);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ReceivedMessage> messages_;
    std::map<std::uint16_t, std::size_t> taken_;  // per id: how many waitFor returned
};

}  // namespace devserver
