// The display framework's dispatcher: rt::EventDispatcher without capture, with the framework's
// "enterFrame" (sent by the stage to the display objects on it, not by the main loop's native
// broadcast). Bubbling follows eventParent(), which a display object answers with its parent;
// the chain is fixed when a dispatch starts.
#pragma once

#include <string_view>

#include "rt/EventDispatcher.h"
#include "rt/Function.h"

namespace starling::events {

class EventDispatcher : public rt::EventDispatcher {
public:
    EventDispatcher() = default;

    // One registration per (type, listener), called in registration order. Virtual, so a
    // widget can tie work of its own to a type's listeners (a tap handler that runs only while
    // somebody listens to "triggered").
    virtual void addEventListener(std::string_view type, const rt::Function& listener) {
        rt::EventDispatcher::addEventListener(type, listener);
    }
    virtual void removeEventListener(std::string_view type, const rt::Function& listener) {
        rt::EventDispatcher::removeEventListener(type, listener);
    }
    // Every listener of a type, or of every type when type is empty.
    virtual void removeEventListeners(std::string_view type = {}) {
        rt::EventDispatcher::removeEventListeners(type);
    }
    using rt::EventDispatcher::hasEventListener;

protected:
    bool joinsFrameBroadcast() const override { return false; }
};

}  // namespace starling::events
