// Focus moving to or from a native object ("focusIn", "focusOut").
#pragma once

#include <memory>

#include "rt/Event.h"

namespace rt {

class FocusEvent : public Event {
public:
    static constexpr std::string_view FOCUS_IN = "focusIn";
    static constexpr std::string_view FOCUS_OUT = "focusOut";

    explicit FocusEvent(std::string_view type, bool bubbles = true, bool cancelable = false,
                        const std::shared_ptr<Object>& relatedObject = nullptr)
        : Event(type, bubbles, cancelable), related_(relatedObject) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override { return toStringStart("FocusEvent") + "]"; }

    // The object that receives the focus (for "focusOut") or loses it (for "focusIn"); null
    // when none, or when it is gone.
    std::shared_ptr<Object> relatedObject() const { return related_.lock(); }
    void setRelatedObject(const std::shared_ptr<Object>& o) { related_ = o; }

private:
    std::weak_ptr<Object> related_;
};

}  // namespace rt
