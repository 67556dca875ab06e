/*
 * Keeps one process-wide list of live sinks and copies each noted entry into those whose channel
 * matches. A Sink adds its address when built and removes it when destroyed, under the same mutex
 * that note() and listening() take to walk the list. An atomic count beside the list lets both
 * return without locking while no sink exists.
 */
#include "rt/Trail.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace rt::trail {

namespace {

struct Sinks {
    std::mutex lock;
    std::vector<Sink*> all;
    std::atomic<size_t> installed{0};
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

}  // namespace

bool listening(std::string_view channel) {
    auto& s = sinks();
    if (s.installed.load(std::memory_order_relaxed) == 0) return false;
    std::lock_guard guard(s.lock);
    return std::any_of(s.all.begin(), s.all.end(), [&](const Sink* k) { return k->channel() == channel; });
}

void note(std::string_view channel, std::string entry) {
    auto& s = sinks();
    if (s.installed.load(std::memory_order_relaxed) == 0) return;
    std::lock_guard guard(s.lock);
    for (Sink* k : s.all) {
        if (k->channel_ != channel) continue;
        // Dropping the oldest before the push holds the size at kKept: entry 4097 pushes out entry
        // 1.
        if (k->entries_.size() >= Sink::kKept) k->entries_.erase(k->entries_.begin());
        k->entries_.push_back(entry);
    }
}

Sink::Sink(std::string channel) : channel_(std::move(channel)) {
    auto& s = sinks();
    std::lock_guard guard(s.lock);
    s.all.push_back(this);
    s.installed.store(s.all.size(), std::memory_order_relaxed);
}

Sink::~Sink() {
    auto& s = sinks();
    std::lock_guard guard(s.lock);
    s.all.erase(std::remove(s.all.begin(), s.all.end(), this), s.all.end());
    s.installed.store(s.all.size(), std::memory_order_relaxed);
}

size_t Sink::count(std::string_view entry) const {
    return static_cast<size_t>(std::count(entries_.begin(), entries_.end(), entry));
}

}  // namespace rt::trail
