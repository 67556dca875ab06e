// A status report with a code and a level ("status"), as extension contexts send them.
#pragma once

#include <string>

#include "rt/Event.h"

namespace rt {

class StatusEvent : public Event {
public:
    static constexpr std::string_view STATUS = "status";

    explicit StatusEvent(std::string_view type, bool bubbles = false, bool cancelable = false,
                         std::string code = "", std::string level = "")
        : Event(type, bubbles, cancelable), code(std::move(code)), level(std::move(level)) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override {
        return toStringStart("StatusEvent") + " code=\"" + code + "\" level=\"" + level + "\"]";
    }

    std::string code;
    std::string level;
};

}  // namespace rt
