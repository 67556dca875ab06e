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

// The event of each dispatcher reached so far in a broadcast.
struct Reached {
    EventDispatcher* dispatcher;
    std::shared_ptr<Object> hold;
    std::shared_ptr<Event> event;
    Value arg;
};

struct State {
    std::vector<std::shared_ptr<Entry>> entries;  // by priority (high first), then seq
    uint64_t nextSeq = 1;
    // Kept between turns so a steady turn allocates nothing: the lists' storage, and the events
    // that no listener kept. A nested broadcast finds the lists taken and makes its own.
    std::vector<std::shared_ptr<Entry>> spareSnapshot;
    std::vector<Reached> spareReached;
    std::vector<std::shared_ptr<Event>> spareEvents;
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
    std::vector<std::shared_ptr<Entry>> snapshot;
    snapshot.swap(s.spareSnapshot);
    snapshot.assign(s.entries.begin(), s.entries.end());
    std::vector<Reached> reached;
    reached.swap(s.spareReached);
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
            std::shared_ptr<Event> ev;
            if (!s.spareEvents.empty()) {
                ev = std::move(s.spareEvents.back());
                s.spareEvents.pop_back();
                ev->rearm();
            } else {
                ev = std::make_shared<Event>(Event::ENTER_FRAME);
            }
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

    // Events a listener kept stay theirs; the others serve the next turn.
    for (Reached& r : reached) {
        r.arg = Value();
        r.hold.reset();
        if (r.event.use_count() == 1) s.spareEvents.push_back(std::move(r.event));
    }
    reached.clear();
    if (reached.capacity() >= s.spareReached.capacity()) s.spareReached.swap(reached);
    snapshot.clear();
    if (snapshot.capacity() >= s.spareSnapshot.capacity()) s.spareSnapshot.swap(snapshot);

    if (sawDead) {
        std::erase_if(s.entries, [](const std::shared_ptr<Entry>& e) {
            if (e->fn.alive()) return false;
            markRemoved(*e);
            return true;
        });
    }
}

}  // namespace rt
