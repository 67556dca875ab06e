// rt::EventDispatcher: listeners per event type, in priority order then registration order.
//
// Listeners are rt::Functions and bind their objects weakly: a listener whose object is gone is
// skipped and dropped. Each object's listener list is snapshotted when an event reaches it, so a
// listener added meanwhile is not called for that event, and one removed meanwhile still is
// (unless its object is gone). The dispatcher and the listener's object are held for the length
// of each call, so a handler may dispose its own object.
//
// Two ways to dispatch:
//   dispatchEvent / dispatchEventWith   game code: the first exception propagates to the caller
//                                       after the event state is restored;
//   dispatchGuarded / dispatchErrorEvent the layers: each listener runs in rt::guard, so one
//                                       failure never stops the others, and an error event
//                                       nobody listens to is reported as an uncaught error.
//
// An "enterFrame" listener joins the main loop's frame broadcast: once per turn, in one
// registration order across every dispatcher.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Object.h"
#include "rt/Value.h"

namespace rt {

class EventDispatcher : public Object {
public:
    enum class Mode {
        Propagate,  // exceptions reach the caller
        Guarded,    // each listener inside rt::guard
        Contained,  // each listener's exception is logged and dropped (uncaught-error handlers)
    };

    EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    // One registration per (type, listener, useCapture); adding it again changes nothing, not
    // even its priority. useWeakReference is ignored: every listener binds weakly.
    void addEventListener(std::string_view type, const Function& listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    void removeEventListener(std::string_view type, const Function& listener,
                             bool useCapture = false);
    // Removes every listener of a type, or of every type when type is empty.
    void removeEventListeners(std::string_view type = {});
    bool hasEventListener(std::string_view type) const;
    // Whether this live listener is registered for the type, in either phase.
    bool hasEventListener(std::string_view type, const Function& listener) const;
    // Whether a dispatch of the type here would call any listener, on this object or on the
    // objects it propagates through.
    virtual bool willTrigger(std::string_view type) const;

    // Game-started dispatch. Answers false when a listener prevented the default. An event that
    // was dispatched before is sent as a clone, with this object as its target.
    bool dispatchEvent(std::shared_ptr<Event> event);
    // The same for a sender that keeps one event and sends it again for each occurrence (the
    // game socket's message event, rearmed between sends): `arg` is the sender's value of that
    // event, and the caller holds this object for the call, so neither is counted again.
    bool dispatchKept(const std::shared_ptr<Event>& event, const Value& arg);
    // Dispatches a plain Event carrying data; allocates nothing when nobody listens.
    bool dispatchEventWith(std::string_view type, bool bubbles = false,
                           const Value& data = Value());

    // Layer-started dispatch: every listener guarded. An "ioError", "securityError",
    // "asyncError" or "error" event that no listener would receive goes to
    // Application::uncaughtErrorEvents() as "uncaughtError".
    bool dispatchGuarded(std::shared_ptr<Event> event);
    bool dispatchGuardedWith(std::string_view type, bool bubbles = false,
                             const Value& data = Value());
    // The same as dispatchGuarded, named for the error events the layers send.
    bool dispatchErrorEvent(std::shared_ptr<Event> event) {
        return dispatchGuarded(std::move(event));
    }
    // Dispatch in an explicit mode (no uncaught-error routing).
    bool dispatch(std::shared_ptr<Event> event, Mode mode);

    // Runs only this object's (non-capture) listeners for an event whose target is given: for a
    // layer that routes an event along a chain of its own (the display layer's touch events,
    // where each object of a batch is reached at most once). Answers whether propagation was
    // stopped. The event's target and current target are restored afterwards.
    bool invokeEvent(const std::shared_ptr<Event>& event, Object* target, Mode mode);

    // The number of live listeners of a type (both phases).
    size_t listenerCount(std::string_view type) const;

    // The error event types that become uncaught errors when nobody listens.
    static bool isErrorEventType(std::string_view type);

protected:
    // The next object up the propagation chain (a display object's parent), or null. The chain
    // is read once when a dispatch starts; capture listeners run on it root first, then the
    // target's own listeners, then, for a bubbling event, the chain again nearest first.
    virtual EventDispatcher* eventParent() const { return nullptr; }
    // Called after a new registration (not for a repeated one).
    virtual void listenerAdded(std::string_view type) { (void)type; }
    // Whether "enterFrame" listeners here join the native frame broadcast. A display layer with
    // its own frame events answers false.
    virtual bool joinsFrameBroadcast() const { return true; }

private:
    struct Listener {
        Function fn;
        int priority;
        bool capture;
    };
    using ListenerList = std::vector<Listener>;
    // Clears an event's current target and phase when its dispatch ends.
    struct EndOfDispatch;
    struct Slot {
        std::string type;
        std::shared_ptr<ListenerList> list;  // shared with running dispatches; copied on write
    };

    Slot* findSlot(std::string_view type);
    const Slot* findSlot(std::string_view type) const;
    ListenerList& writable(Slot& slot);
    void eraseSlotIfEmpty(std::string_view type);
    void pruneDead(std::string_view type);
    void invokeListeners(Event& e, const Value& arg, uint32_t phase, Mode mode);
    // The same with the type's slot already found (or null).
    void invokeSlot(Slot* slot, Event& e, const Value& arg, uint32_t phase, Mode mode);
    static bool anyLive(const Slot& slot);

    std::vector<Slot> slots_;
    bool inBroadcast_ = false;  // has registrations in the frame broadcast
};

}  // namespace rt
