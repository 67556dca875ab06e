// "touch": the touches that changed in one batch together with all current touches. Each
// object of the touches' bubble chains receives the event at most once per batch.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "starling/events/Event.h"
#include "starling/events/Touch.h"

namespace starling::events {

class TouchEvent : public Event {
public:
    TouchEvent(std::string_view type, std::vector<std::shared_ptr<Touch>> touches,
               bool shiftKey = false, bool ctrlKey = false, bool bubbles = true);
    TouchEvent(const TouchEvent&) = default;

    const std::vector<std::shared_ptr<Touch>>& touches() const { return touches_; }
    double timestamp() const { return timestamp_; }
    bool shiftKey() const { return shift_; }
    bool ctrlKey() const { return ctrl_; }

    // The touches whose chain holds target (all touches for a null target), in phase (empty:
    // any phase).
    std::vector<std::shared_ptr<Touch>> getTouches(const display::DisplayObject* target,
                                                   std::string_view phase = {}) const;
    // The first of those (with that id when id >= 0), or null.
    std::shared_ptr<Touch> getTouch(const display::DisplayObject* target,
                                    std::string_view phase = {}, int id = -1) const;
    // Whether a touch of the event began, moved, ended or hovers on target.
    bool interactsWith(const display::DisplayObject* target) const;

    // Sends the event along a chain (nearest first), skipping objects this event reached
    // already; each listener guarded when the layer dispatches.
    void dispatchAlong(const std::vector<std::shared_ptr<display::DisplayObject>>& chain,
                       bool guarded);

    std::shared_ptr<rt::Event> clone() const override { return cloneOf(*this); }

private:
    std::vector<std::shared_ptr<Touch>> touches_;
    std::vector<const void*> visited_;
    double timestamp_ = 0;
    bool shift_;
    bool ctrl_;
};

}  // namespace starling::events
