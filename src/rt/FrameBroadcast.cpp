#include "rt/FrameBroadcast.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "rt/Event.h"
#include "rt/EventDispatcher.h"
#include "rt/Guard.h"

namespace rt {

namespace {

struct Entry {
    EventDispatcher* dispatcher;  // cleared when the dispatcher is destroyed
    Function fn;
    int priority;
    uint64_t seq;
    bool removed = false;
};

struct State {
    std::vector<std::shared_ptr<Entry>> entries;  // by priority (high first), then seq
    uint64_t nextSeq = 1;
};

State& state() {
    static auto* s = new State;  // never destroyed: dispatchers may be destroyed at exit
    return *s;
}

void markRemoved(Entry& e) {
    e.removed = true;
}

}  // namespace

void FrameBroadcast::add(EventDispatcher* dispatcher, const Function& fn, int priority) {
    auto& s = state();
    auto entry = std::make_shared<Entry>(Entry{dispatcher, fn, priority, s.nextSeq++});
    auto pos = std::find_if(s.entries.begin(), s.entries.end(),
                            [&](const auto& e) { return e->priority < priority; });
    s.entries.insert(pos, std::move(entry));
}

void FrameBroadcast::remove(EventDispatcher* dispatcher, const Function& fn) {
    auto& s = state();
    std::erase_if(s.entries, [&](const std::shared_ptr<Entry>& e) {
        if (e->dispatcher != dispatcher || !(e->fn == fn)) return false;
        markRemoved(*e);
        return true;
    });
}

void FrameBroadcast::removeAll(EventDispatcher* dispatcher) {
    auto& s = state();
    std::erase_if(s.entries, [&](const std::shared_ptr<Entry>& e) {
        if (e->dispatcher != dispatcher) return false;
        markRemoved(*e);
        e->dispatcher = nullptr;  // it may be going away: never touch it again
        return true;
    });
}

size_t FrameBroadcast::size() {
    auto& s = state();
    return static_cast<size_t>(std::count_if(s.entries.begin(), s.entries.end(),
                                             [](const auto& e) { return e->fn.alive(); }));
}

void FrameBroadcast::run() {
    auto& s = state();
    if (s.entries.empty()) return;
    const std::vector<std::shared_ptr<Entry>> snapshot = s.entries;

    // The event of each dispatcher reached so far this turn.
    struct Reached {
        EventDispatcher* dispatcher;
        std::shared_ptr<Object> hold;
        std::shared_ptr<Event> event;
        Value arg;
    };
    std::vector<Reached> reached;
    bool sawDead = false;

    for (const auto& entry : snapshot) {
        EventDispatcher* d = entry->dispatcher;
        if (!d) continue;
        auto it = std::find_if(reached.begin(), reached.end(),
                               [&](const Reached& r) { return r.dispatcher == d; });
        if (it == reached.end()) {
            // Removed before the broadcast reached its dispatcher: not called.
            if (entry->removed) continue;
            std::shared_ptr<Object> hold = d->strongRef();
            if (d->expiring()) continue;
            auto ev = std::make_shared<Event>(Event::ENTER_FRAME);
            ev->target_.set(d);
            Value arg(ev);
            reached.push_back(Reached{d, std::move(hold), std::move(ev), std::move(arg)});
            it = reached.end() - 1;
        }
        Event& e = *it->event;
        if (e.stopNow_) continue;
        if (!entry->fn.alive()) {
            sawDead = true;
            continue;
        }
        e.current_.set(d);
        e.phase_ = Event::AT_TARGET;
        guard("enterFrame listener", [&] { entry->fn.call(std::span<const Value>(&it->arg, 1)); });
        e.current_.clear();
        e.phase_ = Event::NONE;
    }

    if (sawDead) {
        std::erase_if(s.entries, [](const std::shared_ptr<Entry>& e) {
            if (e->fn.alive()) return false;
            markRemoved(*e);
            return true;
        });
    }
}

}  // namespace rt
