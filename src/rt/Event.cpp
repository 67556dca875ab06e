/*
 * Tracks whom an event was sent to without owning them, resets that state for a resend and prints
 * the event. For a target with no shared owner the accessors differ: get() still answers its
 * address, lock() answers null.
 */
#include "rt/Event.h"

namespace rt {

void Event::Ref::set(Object* o) {
    raw = o;
    if (!o) {
        shared = false;
        return;
    }
    // A live weak reference taken from the object at this address is this object's: two live
    // objects never share an address.
    if (o == of && !weak.expired()) {
        shared = true;
        return;
    }
    // Without a shared owner this gives an empty weak reference, so shared becomes false and get()
    // returns raw with no lifetime check.
    weak = o->weak_from_this();
    of = o;
    shared = !weak.expired();
}

void Event::Ref::clear() {
    raw = nullptr;
    shared = false;
}

void Event::rearm() {
    phase_ = NONE;
    prevented_ = false;
    stop_ = false;
    stopNow_ = false;
    // While a target is set, dispatch() sends a clone instead; clearing it lets this same object
    // go out again.
    target_.clear();
    current_.clear();
    data = Value();
}

Object* Event::Ref::get() const {
    if (!raw) return nullptr;
    if (shared && weak.expired()) return nullptr;
    return raw;
}

Event::Event(std::string_view type, bool bubbles, bool cancelable)
    : type_(type), bubbles_(bubbles), cancelable_(cancelable) {}

// The dispatch fields are left to their defaults, so a copy taken mid-dispatch has dispatching_
// false and can itself be sent at once.
Event::Event(const Event& other)
    : Object(other),
      data(other.data),
      type_(other.type_),
      bubbles_(other.bubbles_),
      cancelable_(other.cancelable_) {}

Event::~Event() = default;

std::shared_ptr<Object> Event::target() const { return target_.lock(); }
std::shared_ptr<Object> Event::currentTarget() const { return current_.lock(); }
Object* Event::targetPtr() const { return target_.get(); }
Object* Event::currentTargetPtr() const { return current_.get(); }

std::string Event::toStringStart(std::string_view className) const {
    std::string s = "[";
    s += className;
    s += " type=\"";
    s += type_;
    s += "\" bubbles=";
    s += bubbles_ ? "true" : "false";
    s += " cancelable=";
    s += cancelable_ ? "true" : "false";
    s += " eventPhase=";
    s += std::to_string(phase_);
    return s;
}

std::string Event::toString() const { return toStringStart("Event") + "]"; }

}  // namespace rt
