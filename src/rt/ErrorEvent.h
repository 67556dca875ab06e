// An error reported as an event: its text and the runtime's error id.
#pragma once

#include "rt/Event.h"

namespace rt {

class ErrorEvent : public Event {
public:
    static constexpr std::string_view ERROR = "error";

    explicit ErrorEvent(std::string_view type, bool bubbles = false, bool cancelable = false,
                        std::string text = "", int errorID = 0)
        : Event(type, bubbles, cancelable), text(std::move(text)), errorID(errorID) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override { return describe("ErrorEvent"); }

    std::string text;
    int errorID;

protected:
    std::string describe(std::string_view className) const {
        return toStringStart(className) + " text=\"" + text + "\"]";
    }
};

}  // namespace rt
