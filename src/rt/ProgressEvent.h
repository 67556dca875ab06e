// Progress of a load or stream ("progress"), and a socket's arrived data ("socketData").
#pragma once

#include "rt/Event.h"

namespace rt {

// Carries two byte counts with an Event, both zero unless given, and does not bubble by default;
// clone and toString extend the base with them.
class ProgressEvent : public Event {
public:
    static constexpr std::string_view PROGRESS = "progress";
    static constexpr std::string_view SOCKET_DATA = "socketData";

    explicit ProgressEvent(std::string_view type, bool bubbles = false, bool cancelable = false,
                           double bytesLoaded = 0, double bytesTotal = 0)
        : Event(type, bubbles, cancelable), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override {
        return toStringStart("ProgressEvent") + " bytesLoaded=" + Value(bytesLoaded).toString() +
               " bytesTotal=" + Value(bytesTotal).toString() + "]";
    }

    // As doubles the counts pass the 32-bit range and stay exact up to 2^53.
    double bytesLoaded;
    double bytesTotal;
};

}  // namespace rt
