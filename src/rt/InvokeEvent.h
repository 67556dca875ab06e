// The application's start with its command-line arguments ("invoke").
#pragma once

#include <string>
#include <vector>

#include "rt/Event.h"

namespace rt {

// Carries the launch directory, arguments and reason as public fields that the constructor fills
// by moving its by-value parameters; without arguments the list is empty and the reason is
// "standard".
class InvokeEvent : public Event {
public:
    static constexpr std::string_view INVOKE = "invoke";

    explicit InvokeEvent(std::string_view type, bool bubbles = false, bool cancelable = false,
                         std::string currentDirectory = "",
                         std::vector<std::string> arguments = {}, std::string reason = "standard")
        : Event(type, bubbles, cancelable),
          currentDirectory(std::move(currentDirectory)),
          arguments(std::move(arguments)),
          reason(std::move(reason)) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    // Closes the common prefix with a bracket at once, so the three fields are not added to the
    // text here.
    std::string toString() const override { return toStringStart("InvokeEvent") + "]"; }

    std::string currentDirectory;
    std::vector<std::string> arguments;
    std::string reason;
};

}  // namespace rt
