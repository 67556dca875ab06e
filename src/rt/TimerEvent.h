// A tick of an rt::Timer ("timer") and the end of its run ("timerComplete").
#pragma once

#include "rt/Event.h"

namespace rt {

class TimerEvent : public Event {
public:
    static constexpr std::string_view TIMER = "timer";
    static constexpr std::string_view TIMER_COMPLETE = "timerComplete";

    explicit TimerEvent(std::string_view type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override { return toStringStart("TimerEvent") + "]"; }
    // Every frame is drawn anyway; kept for the game's calls.
    void updateAfterEvent() {}
};

}  // namespace rt
