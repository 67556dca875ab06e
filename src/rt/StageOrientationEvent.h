// A change of the stage orientation. Never raised on the desktop; phone profiles in tests inject
// it. "orientationChanging" is cancelable.
#pragma once

#include <string>

#include "rt/Event.h"

namespace rt {

class StageOrientationEvent : public Event {
public:
    static constexpr std::string_view ORIENTATION_CHANGE = "orientationChange";
    static constexpr std::string_view ORIENTATION_CHANGING = "orientationChanging";

    explicit StageOrientationEvent(std::string_view type, bool bubbles = false,
                                   bool cancelable = false, std::string beforeOrientation = "",
                                   std::string afterOrientation = "")
        : Event(type, bubbles, cancelable),
          beforeOrientation(std::move(beforeOrientation)),
          afterOrientation(std::move(afterOrientation)) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override {
        return toStringStart("StageOrientationEvent") + "]";
    }

    std::string beforeOrientation;
    std::string afterOrientation;
};

}  // namespace rt
