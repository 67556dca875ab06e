// One request in flight for one action of a window (a paid action, a claim): the tap that finds
// the latch open sends and closes it, a second tap before the server's answer sends nothing. The
// answer's handler opens it again; an answer that never comes opens it after the time-out, so a
// lost answer locks the action for a moment, never for good. Time is the 64-bit clock's.
#pragma once

#include <cstdint>
#include <optional>

namespace component {

class RequestLatch {
public:
    static constexpr int64_t kTimeoutMs = 5000;

    explicit RequestLatch(int64_t timeoutMs = kTimeoutMs) : timeoutMs_(timeoutMs) {}

    // True when no request is in flight (none sent, answered, or timed out): the request may go
    // out and counts as in flight from now. False while one is in flight.
    bool begin();
    // The answer came: the next begin() succeeds.
    void end() { sentAt_.reset(); }
    // Whether a request is in flight and not yet timed out.
    bool pending() const;

private:
    int64_t timeoutMs_;
    std::optional<int64_t> sentAt_;
};

}  // namespace component
