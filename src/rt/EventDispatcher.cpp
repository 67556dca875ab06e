#include "rt/EventDispatcher.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>

#include "rt/Error.h"
#include "rt/FrameBroadcast.h"
#include "rt/Guard.h"
#include "rt/Log.h"

namespace rt {

namespace {

constexpr int kNullParameter = 2007;
// A propagation chain longer than this is a cycle or a runaway tree; it is cut there.
constexpr size_t kMaxChain = 4096;

// Set by the first capture registration of the process, never cleared. Until then no object
// has a capture listener, so a non-bubbling event can only reach its target's own listeners.
std::atomic<bool> g_captureRegistered{false};

// Whether a dispatch of the type from d would call any listener: willTrigger, which for a
// non-bubbling event needs no walk up the chain while no capture listener exists.
bool heardFrom(const EventDispatcher& d, std::string_view type, bool bubbles) {
    if (!bubbles && !g_captureRegistered.load(std::memory_order_relaxed)) return d.hasEventListener(type);
    return d.willTrigger(type);
}

[[noreturn]] void throwNullParameter(const char* name) {
    std::string text = "Parameter ";
    text += name;
    text += " must be non-null.";
    throw runtimeError<TypeError>(kNullParameter, text);
}

// Restores an event's dispatch state when its dispatch ends, also by an exception.
struct DispatchScope {
    explicit DispatchScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~DispatchScope() { flag_ = false; }
    bool& flag_;
};

// Function::alive and the hold Function::callKept takes, from one copy of the bound object's
// weak reference (each of them copies it on its own): true when the listener is to be called,
// with `hold` keeping a shared-owned object alive for the call. An object that was shared-owned
// and has no owner left is being destroyed; one never shared-owned lives as long as its token.
bool holdIfAlive(const Function& fn, std::shared_ptr<Object>& hold) {
    const FunctionImpl* f = fn.impl().get();
    if (!f) return false;
    if (!f->object) return true;
    if (f->life.expired()) return false;
    const std::weak_ptr<Object> self = f->object->weak_from_this();
    hold = self.lock();
    if (hold) return true;
    const std::weak_ptr<Object> none;
    return !self.owner_before(none) && !none.owner_before(self);
}

}  // namespace

struct EventDispatcher::EndOfDispatch {
    Event& e;
    ~EndOfDispatch() {
        e.current_.clear();
        e.phase_ = Event::NONE;
    }
};

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    if (inBroadcast_) FrameBroadcast::removeAll(this);
}

bool EventDispatcher::isErrorEventType(std::string_view type) {
    return type == Event::IO_ERROR || type == Event::SECURITY_ERROR || type == Event::ASYNC_ERROR ||
           type == Event::ERROR;
}

// Type names of one object often share their length and first letters ("securityError",
// "socket_active"): the last letter is compared before the rest. Most names are 8 to 16
// letters long, which their first and last eight bytes compare whole, without a call.
static bool sameType(const std::string& a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n == 0) return true;
    if (a.back() != b.back()) return false;
    if (n >= 8 && n <= 16) {
        uint64_t a0, b0, a1, b1;
        std::memcpy(&a0, a.data(), 8);
        std::memcpy(&b0, b.data(), 8);
        std::memcpy(&a1, a.data() + n - 8, 8);
        std::memcpy(&b1, b.data() + n - 8, 8);
        return a0 == b0 && a1 == b1;
    }
    return std::string_view(a) == b;
}

// Whether a registration is the listener given. Equal functions bind the same object, so the
// bound objects are compared first: a dispatcher heard by many objects (a shared tick) then
// compares most registrations by one pointer, without the function's own comparison.
static bool sameListener(const Function& registered, const Function& listener) {
    return registered.boundObject() == listener.boundObject() && registered == listener;
}

EventDispatcher::Slot* EventDispatcher::findSlot(std::string_view type) {
    // A type found moves one place to the front, so the types dispatched most are met first.
    // No caller keeps a slot's address past its next look-up.
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!sameType(slots_[i].type, type)) continue;
        if (i == 0) return &slots_[0];
        std::swap(slots_[i], slots_[i - 1]);
        return &slots_[i - 1];
    }
    return nullptr;
}

const EventDispatcher::Slot* EventDispatcher::findSlot(std::string_view type) const {
    for (auto& s : slots_)
        if (sameType(s.type, type)) return &s;
    return nullptr;
}

EventDispatcher::ListenerList& EventDispatcher::writable(Slot& slot) {
    if (slot.list.use_count() > 1) slot.list = std::make_shared<ListenerList>(*slot.list);
    return *slot.list;
}

void EventDispatcher::eraseSlotIfEmpty(std::string_view type) {
    auto it = std::find_if(slots_.begin(), slots_.end(),
                           [&](const Slot& s) { return s.type == type; });
    if (it != slots_.end() && it->list->empty()) slots_.erase(it);
}

void EventDispatcher::pruneDead(std::string_view type) {
    Slot* slot = findSlot(type);
    if (!slot) return;
    bool any = std::any_of(slot->list->begin(), slot->list->end(),
                           [](const Listener& l) { return !l.fn.alive(); });
    if (!any) return;
    auto& list = writable(*slot);
    std::erase_if(list, [](const Listener& l) { return !l.fn.alive(); });
    eraseSlotIfEmpty(type);
}

void EventDispatcher::addEventListener(std::string_view type, const Function& listener,
                                       bool useCapture, int priority, bool useWeakReference) {
    (void)useWeakReference;
    if (!listener) throwNullParameter("listener");
    // A registration whose object is destroyed may compare equal to a new one (a new object at
    // the old address), so those go first. Only destroyed ones: asking every registration whether
    // its object is being destroyed costs each an atomic round trip, and a registration of an
    // object in its destructor cannot meet a new object at its address; a dispatch prunes it.
    Slot* slot = findSlot(type);
    auto destroyed = [](const Listener& l) {
        const FunctionImpl* f = l.fn.impl().get();
        return f && f->object && f->life.expired();
    };
    if (slot && std::any_of(slot->list->begin(), slot->list->end(), destroyed)) {
        std::erase_if(writable(*slot), destroyed);
        if (slot->list->empty()) {
            slots_.erase(slots_.begin() + (slot - slots_.data()));
            slot = nullptr;
        }
    }
    if (!slot) {
        slots_.push_back(Slot{std::string(type), std::make_shared<ListenerList>()});
        slot = &slots_.back();
    } else {
        for (const auto& l : *slot->list)
            if (l.capture == useCapture && sameListener(l.fn, listener)) return;
    }
    if (useCapture) g_captureRegistered.store(true, std::memory_order_relaxed);
    auto& list = writable(*slot);
    auto pos = std::find_if(list.begin(), list.end(),
                            [&](const Listener& l) { return l.priority < priority; });
    list.insert(pos, Listener{listener, priority, useCapture});

    if (!useCapture && type == Event::ENTER_FRAME && joinsFrameBroadcast()) {
        FrameBroadcast::add(this, listener, priority);
        inBroadcast_ = true;
    }
    listenerAdded(type);
}

void EventDispatcher::removeEventListener(std::string_view type, const Function& listener,
                                          bool useCapture) {
    Slot* slot = findSlot(type);
    if (!slot) return;
    auto matches = [&](const Listener& l) { return l.capture == useCapture && sameListener(l.fn, listener); };
    const auto n = std::count_if(slot->list->begin(), slot->list->end(), matches);
    if (n == 0) return;
    if (static_cast<size_t>(n) == slot->list->size()) {
        // The last one goes: drop the slot rather than copy a list a running dispatch holds.
        slots_.erase(slots_.begin() + (slot - slots_.data()));
    } else {
        std::erase_if(writable(*slot), matches);
    }
    if (!useCapture && inBroadcast_ && type == Event::ENTER_FRAME)
        FrameBroadcast::remove(this, listener);
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    if (type.empty()) {
        slots_.clear();
    } else {
        auto it = std::find_if(slots_.begin(), slots_.end(),
                               [&](const Slot& s) { return s.type == type; });
        if (it != slots_.end()) slots_.erase(it);
    }
    if (inBroadcast_ && (type.empty() || type == Event::ENTER_FRAME)) {
        FrameBroadcast::removeAll(this);
        inBroadcast_ = false;
    }
}

bool EventDispatcher::anyLive(const Slot& slot) {
    return std::any_of(slot.list->begin(), slot.list->end(),
                       [](const Listener& l) { return l.fn.alive(); });
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    const Slot* slot = findSlot(type);
    return slot && anyLive(*slot);
}

bool EventDispatcher::hasEventListener(std::string_view type, const Function& listener) const {
    const Slot* slot = findSlot(type);
    if (!slot) return false;
    for (const auto& l : *slot->list)
        if (sameListener(l.fn, listener) && l.fn.alive()) return true;
    return false;
}

bool EventDispatcher::willTrigger(std::string_view type) const {
    if (hasEventListener(type)) return true;
    size_t depth = 0;
    for (const EventDispatcher* p = eventParent(); p && depth < kMaxChain; ++depth) {
        if (p->hasEventListener(type)) return true;
        p = p->eventParent();
    }
    return false;
}

size_t EventDispatcher::listenerCount(std::string_view type) const {
    const Slot* slot = findSlot(type);
    if (!slot) return 0;
    return static_cast<size_t>(std::count_if(slot->list->begin(), slot->list->end(),
                                             [](const Listener& l) { return l.fn.alive(); }));
}

void EventDispatcher::invokeListeners(Event& e, const Value& arg, uint32_t phase, Mode mode) {
    invokeSlot(findSlot(e.type_), e, arg, phase, mode);
}

void EventDispatcher::invokeSlot(Slot* slot, Event& e, const Value& arg, uint32_t phase, Mode mode) {
    if (!slot) return;
    // The snapshot: changes made by the listeners copy the list and leave this one alone.
    std::shared_ptr<ListenerList> snapshot = slot->list;
    e.current_.set(this);
    e.phase_ = phase;
    const bool wantCapture = phase == Event::CAPTURING_PHASE;
    bool sawDead = false;
    const std::span<const Value> args(&arg, 1);
    for (const Listener& l : *snapshot) {
        if (e.stopNow_) break;
        if (l.capture != wantCapture) continue;
        std::shared_ptr<Object> hold;
        if (!holdIfAlive(l.fn, hold)) {
            sawDead = true;
            continue;
        }
        // The snapshot keeps the listener and `hold` its object for the call.
        const FunctionImpl& f = *l.fn.impl();
        switch (mode) {
        case Mode::Propagate:
            f.invoke(args);
            break;
        case Mode::Guarded:
            guardListener(e.type_, *this, [&] { f.invoke(args); });
            break;
        case Mode::Contained:
            try {
                f.invoke(args);
            } catch (const std::exception& x) {
                logError(std::string("Error in an uncaught-error handler, dropped: ") + x.what());
            } catch (...) {
                logError("Error in an uncaught-error handler, dropped: unknown exception");
            }
            break;
        }
    }
    if (sawDead) pruneDead(e.type_);
}

bool EventDispatcher::invokeEvent(const std::shared_ptr<Event>& event, Object* target, Mode mode) {
    if (!event) throwNullParameter("event");
    Event& e = *event;
    Event::Ref previous = e.target_;
    e.target_.set(target);
    std::shared_ptr<Object> holdSelf = strongRef();
    const Value arg(event);
    struct Restore {
        Event& e;
        Event::Ref previous;
        ~Restore() {
            e.current_.clear();
            e.phase_ = Event::NONE;
            e.target_ = previous;
        }
    } restore{e, previous};
    invokeListeners(e, arg, target == this ? Event::AT_TARGET : Event::BUBBLING_PHASE, mode);
    return e.stop_;
}

bool EventDispatcher::dispatchEvent(std::shared_ptr<Event> event) {
    return dispatch(std::move(event), Mode::Propagate);
}

bool EventDispatcher::dispatchKept(const std::shared_ptr<Event>& event, const Value& arg) {
    if (!event) throwNullParameter("event");
    Event& e = *event;
    // Sent and not rearmed, in a dispatch, or heard along a chain: the general way.
    const bool ownOnly = !e.bubbles_ && !g_captureRegistered.load(std::memory_order_relaxed);
    if (e.target_.raw || e.dispatching_ || (!ownOnly && eventParent()))
        return dispatch(event, Mode::Propagate);
    // Dead listeners are skipped (and pruned) by the call loop itself.
    Slot* slot = findSlot(e.type_);
    if (!slot) return !e.isDefaultPrevented();
    e.target_.set(this);
    EndOfDispatch restore{e};
    DispatchScope scope(e.dispatching_);
    invokeSlot(slot, e, arg, Event::AT_TARGET, Mode::Propagate);
    return !e.isDefaultPrevented();
}

bool EventDispatcher::dispatchEventWith(std::string_view type, bool bubbles, const Value& data) {
    if (!heardFrom(*this, type, bubbles)) return true;
    auto e = std::make_shared<Event>(type, bubbles, false);
    e->data = data;
    return dispatch(std::move(e), Mode::Propagate);
}

bool EventDispatcher::dispatchGuarded(std::shared_ptr<Event> event) {
    if (!event) throwNullParameter("event");
    if (isErrorEventType(event->type()) && !willTrigger(event->type())) {
        if (event->target_.raw || event->dispatching_) event = event->clone();
        event->target_.set(this);
        reportUnhandledErrorEvent(event);
        return !event->isDefaultPrevented();
    }
    return dispatch(std::move(event), Mode::Guarded);
}

bool EventDispatcher::dispatchGuardedWith(std::string_view type, bool bubbles, const Value& data) {
    if (!isErrorEventType(type) && !heardFrom(*this, type, bubbles)) return true;
    auto e = std::make_shared<Event>(type, bubbles, false);
    e->data = data;
    return dispatchGuarded(std::move(e));
}

bool EventDispatcher::dispatch(std::shared_ptr<Event> event, Mode mode) {
    if (!event) throwNullParameter("event");
    if (event->target_.raw || event->dispatching_) event = event->clone();
    Event& e = *event;
    e.target_.set(this);
    // A non-bubbling event before any capture registration reaches only this object's own
    // listeners: its slot is looked up once, for the test and for the call.
    const bool ownOnly = !e.bubbles_ && !g_captureRegistered.load(std::memory_order_relaxed);
    Slot* ownSlot = nullptr;
    if (ownOnly) {
        ownSlot = findSlot(e.type_);
        if (!ownSlot || !anyLive(*ownSlot)) return !e.isDefaultPrevented();
    } else if (!willTrigger(e.type_)) {
        return !e.isDefaultPrevented();
    }

    std::shared_ptr<Object> holdSelf = strongRef();
    // The value holds the event from here on.
    const Value arg(std::move(event));
    EndOfDispatch restore{e};
    DispatchScope scope(e.dispatching_);

    EventDispatcher* parent = eventParent();
    if (!parent || ownOnly) {
        // Nothing on the chain can hear it: only the target's own listeners run.
        invokeSlot(ownOnly ? ownSlot : findSlot(e.type_), e, arg, Event::AT_TARGET, mode);
        return !e.isDefaultPrevented();
    }

    // The chain is fixed now; each member is held for the length of the dispatch. Display lists
    // are seldom deeper than the inline links, so most dispatches allocate nothing for it.
    struct Link {
        EventDispatcher* dispatcher = nullptr;
        std::shared_ptr<Object> hold;
    };
    constexpr size_t kInlineLinks = 24;
    std::array<Link, kInlineLinks> inlineLinks;
    std::vector<Link> moreLinks;
    size_t length = 0;
    for (EventDispatcher* p = parent; p && length < kMaxChain; p = p->eventParent(), ++length) {
        if (length < kInlineLinks) {
            inlineLinks[length] = Link{p, p->strongRef()};
        } else {
            moreLinks.push_back(Link{p, p->strongRef()});
        }
    }
    auto link = [&](size_t i) -> EventDispatcher* {
        return i < kInlineLinks ? inlineLinks[i].dispatcher : moreLinks[i - kInlineLinks].dispatcher;
    };
    for (size_t i = length; i-- > 0 && !e.stop_;) link(i)->invokeListeners(e, arg, Event::CAPTURING_PHASE, mode);
    if (!e.stop_) invokeListeners(e, arg, Event::AT_TARGET, mode);
    if (e.bubbles_) {
        for (size_t i = 0; i < length && !e.stop_; ++i) link(i)->invokeListeners(e, arg, Event::BUBBLING_PHASE, mode);
    }
    return !e.isDefaultPrevented();
}

}  // namespace rt
