// The widgets' own focus event: "focusin" and "focusout" (an edit field raises them). It is not
// the native text input's "focusIn"/"focusOut" (rt::FocusEvent).
#pragma once

#include <memory>
#include <string_view>

#include "starling/events/Event.h"

namespace starling::events {

class FocusEvent : public Event {
public:
    static constexpr std::string_view FOCUS_OUT = "focusout";
    static constexpr std::string_view FOCUS_IN = "focusin";

    explicit FocusEvent(std::string_view type, bool bubbles = false, const rt::Value& data = {})
        : Event(type, bubbles, data) {}
    FocusEvent(const FocusEvent&) = default;

    std::shared_ptr<rt::Event> clone() const override { return cloneOf(*this); }
};

}  // namespace starling::events
