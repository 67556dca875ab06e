// rt::Event: the runtime's event object, always held by std::shared_ptr. The dispatch state
// (target, current target, phase, the stop and prevent flags) is kept by the dispatcher; the
// target and current target are non-owning and answer null once their object is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rt/Object.h"
#include "rt/Value.h"

namespace rt {

class EventDispatcher;

class Event : public Object {
public:
    // Event phases.
    static constexpr uint32_t NONE = 0;
    static constexpr uint32_t CAPTURING_PHASE = 1;
    static constexpr uint32_t AT_TARGET = 2;
    static constexpr uint32_t BUBBLING_PHASE = 3;

    // Type names of the runtime's plain events.
    static constexpr std::string_view ACTIVATE = "activate";
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view CANCEL = "cancel";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view CHANNEL_MESSAGE = "channelMessage";
    static constexpr std::string_view CHANNEL_STATE = "channelState";
    static constexpr std::string_view CLOSE = "close";
    static constexpr std::string_view CLOSING = "closing";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view CONNECT = "connect";
    static constexpr std::string_view CONTEXT3D_CREATE = "context3DCreate";
    static constexpr std::string_view DEACTIVATE = "deactivate";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view EXITING = "exiting";
    static constexpr std::string_view FULLSCREEN = "fullScreen";
    static constexpr std::string_view INIT = "init";
    static constexpr std::string_view LOCATION_CHANGE = "locationChange";
    static constexpr std::string_view OPEN = "open";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view SELECT = "select";
    static constexpr std::string_view SOUND_COMPLETE = "soundComplete";
    static constexpr std::string_view UNLOAD = "unload";
    static constexpr std::string_view WORKER_STATE = "workerState";
    // Type names of the error events (their classes are in the other event headers).
    static constexpr std::string_view ERROR = "error";
    static constexpr std::string_view IO_ERROR = "ioError";
    static constexpr std::string_view SECURITY_ERROR = "securityError";
    static constexpr std::string_view ASYNC_ERROR = "asyncError";

    explicit Event(std::string_view type, bool bubbles = false, bool cancelable = false);
    // A copy has the type, flags and payload of the original and a fresh dispatch state.
    Event(const Event& other);
    Event& operator=(const Event&) = delete;
    ~Event() override;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    uint32_t eventPhase() const { return phase_; }

    // The dispatcher the event was sent to, and the one whose listeners run now; null when not
    // dispatched, or when the object is gone or was never shared-owned.
    std::shared_ptr<Object> target() const;
    std::shared_ptr<Object> currentTarget() const;
    template <class T>
    std::shared_ptr<T> targetAs() const {
        return std::dynamic_pointer_cast<T>(target());
    }
    template <class T>
    std::shared_ptr<T> currentTargetAs() const {
        return std::dynamic_pointer_cast<T>(currentTarget());
    }
    // The raw target, also for a dispatcher that is not shared-owned (a member or stack object);
    // null once a shared-owned target is gone. Compare with it, do not keep it.
    Object* targetPtr() const;
    Object* currentTargetPtr() const;

    // Cancels the default behaviour of a cancelable event; no effect on others.
    void preventDefault() {
        if (cancelable_) prevented_ = true;
    }
    bool isDefaultPrevented() const { return prevented_; }
    // No further object receives the event; the current one finishes its listeners.
    void stopPropagation() { stop_ = true; }
    // No further listener receives the event, on this object or any other.
    void stopImmediatePropagation() {
        stop_ = true;
        stopNow_ = true;
    }
    bool isPropagationStopped() const { return stop_; }
    bool isImmediatePropagationStopped() const { return stopNow_; }

    // Makes an event that has been sent ready to be sent again as a new one: no target, no
    // phase, nothing stopped or prevented, no payload. For an event its sender alone still holds.
    void rearm();

    // A copy for sending again; subclasses copy their own fields.
    virtual std::shared_ptr<Event> clone() const { return std::make_shared<Event>(*this); }
    // "[Event type="complete" bubbles=false cancelable=false eventPhase=2]"
    virtual std::string toString() const;

    // Free payload, as the display framework's events carry it (dispatchEventWith).
    Value data;

protected:
    // Helper for the clone() of subclasses.
    template <class T>
    static std::shared_ptr<Event> cloneOf(const T& self) {
        return std::make_shared<T>(self);
    }
    // "[<Class> type=... bubbles=... cancelable=... eventPhase=...", without the closing "]".
    std::string toStringStart(std::string_view className) const;

private:
    friend class EventDispatcher;
    friend class FrameBroadcast;

    // After a clear the weak reference stays, taken from `of`, so that an event sent to the
    // same object again (a rearmed one) takes no new reference.
    struct Ref {
        Object* raw = nullptr;
        std::weak_ptr<Object> weak;
        Object* of = nullptr;
        bool shared = false;
        void set(Object* o);
        void clear();
        Object* get() const;
        std::shared_ptr<Object> lock() const { return raw ? weak.lock() : nullptr; }
    };

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    uint32_t phase_ = NONE;
    bool prevented_ = false;
    bool stop_ = false;
    bool stopNow_ = false;
    bool dispatching_ = false;
    Ref target_;
    Ref current_;
};

}  // namespace rt
