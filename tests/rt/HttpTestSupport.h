// Helpers for the HTTP tests: an event recorder and a loop pump with a real-time bound.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/EventDispatcher.h"
#include "rt/Events.h"
#include "rt/FrameDriver.h"
#include "support/Wait.h"

namespace httptest {

// Records the events of a loader or stream as short texts: "open", "httpStatus 200",
// "progress 0/10", "complete", "ioError 2032", "securityError 2048".
struct Recorder {
    std::vector<std::string> events;
    std::vector<uint64_t> turns;  // the loop turn of each event
    std::vector<std::shared_ptr<rt::Event>> raw;
    std::function<void(rt::Event&)> also;  // runs after recording

    void attach(rt::EventDispatcher& d) {
        for (const char* type :
             {"open", "httpStatus", "progress", "complete", "ioError", "securityError"}) {
            d.addEventListener(type, rt::fn([this](std::shared_ptr<rt::Event> e) {
                events.push_back(describe(*e));
                turns.push_back(rt::MainLoop::instance().turnCount());
                raw.push_back(e);
                if (also) also(*e);
            }));
        }
    }
    bool ended() const {
        if (events.empty()) return false;
        const std::string& last = events.back();
        return last == "complete" || last.starts_with("ioError") ||
               last.starts_with("securityError");
    }
    std::vector<std::string> without(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (!e.starts_with(prefix)) out.push_back(e);
        return out;
    }

    static std::string describe(const rt::Event& e) {
        if (auto* p = dynamic_cast<const rt::ProgressEvent*>(&e))
            return e.type() + " " + std::to_string(static_cast<long long>(p->bytesLoaded)) + "/" +
                   std::to_string(static_cast<long long>(p->bytesTotal));
        if (auto* s = dynamic_cast<const rt::HTTPStatusEvent*>(&e))
            return e.type() + " " + std::to_string(s->status);
        if (auto* x = dynamic_cast<const rt::ErrorEvent*>(&e))
            return e.type() + " " + std::to_string(x->errorID);
        return e.type();
    }
};

// Turns the loop, 1 ms of fake time and about 1 ms of real time per turn, until done() or
// for about `limit` of real time. Answers done().
inline bool pump(rt::FrameDriver& driver, const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return testsupport::waitFor(driver, done, static_cast<int>(limit.count()),
                                std::chrono::milliseconds(1), 1);
}

// A byte pattern that differs at every offset within a chunk size.
inline std::string patternBytes(size_t n) {
    std::string s(n, '\0');
    uint32_t x = 2463534242u;
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        s[i] = static_cast<char>(x & 0xFF);
    }
    return s;
}

}  // namespace httptest
