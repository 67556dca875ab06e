// A mouse action on a native display object.
#pragma once

#include <memory>

#include "rt/Event.h"

namespace rt {

// Carries one pointer action as an Event: the type text and the bubbling options go to the base,
// the rest stays in public fields. The constructor fills only the local position, the button state
// and the delta; stage position, modifier keys and the related object start at zero, false and
// null, and whoever builds the event sets them afterwards. Unlike ProgressEvent, it bubbles unless
// told otherwise.
class MouseEvent : public Event {
public:
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view DOUBLE_CLICK = "doubleClick";
    static constexpr std::string_view MOUSE_DOWN = "mouseDown";
    static constexpr std::string_view MOUSE_UP = "mouseUp";
    static constexpr std::string_view MOUSE_MOVE = "mouseMove";
    static constexpr std::string_view MOUSE_OVER = "mouseOver";
    static constexpr std::string_view MOUSE_OUT = "mouseOut";
    static constexpr std::string_view MOUSE_WHEEL = "mouseWheel";
    static constexpr std::string_view ROLL_OVER = "rollOver";
    static constexpr std::string_view ROLL_OUT = "rollOut";

    explicit MouseEvent(std::string_view type, bool bubbles = true, bool cancelable = false,
                        double localX = 0, double localY = 0, bool buttonDown = false,
                        int delta = 0)
        : Event(type, bubbles, cancelable),
          localX(localX),
          localY(localY),
          buttonDown(buttonDown),
          delta(delta) {}

    // The expression *this has type MouseEvent here, so a subclass that inherits this override
    // still passes a MouseEvent to cloneOf.
    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override {
        return toStringStart("MouseEvent") + " localX=" + Value(localX).toString() +
               " localY=" + Value(localY).toString() + "]";
    }

    // The object the pointer came from or goes to (over/out); null when none or gone.
    std::shared_ptr<Object> relatedObject() const { return related_.lock(); }
    void setRelatedObject(const std::shared_ptr<Object>& o) { related_ = o; }

    double localX;
    double localY;
    double stageX = 0;
    double stageY = 0;
    bool buttonDown;
    int delta;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;

private:
    // Held weakly, so an event kept after its dispatch does not keep the other display object
    // alive.
    std::weak_ptr<Object> related_;
};

}  // namespace rt
