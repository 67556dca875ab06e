// The end of a display object's timed move (moveto, moveend): "movecomplete".
#pragma once

#include <memory>
#include <string_view>

#include "starling/events/Event.h"

namespace starling::events {

class K3ComponentMoveEvent : public Event {
public:
    static constexpr std::string_view MOVE_COMPLETE = "movecomplete";

    explicit K3ComponentMoveEvent(std::string_view type, bool bubbles = false,
                                  const rt::Value& data = {})
        : Event(type, bubbles, data) {}
    K3ComponentMoveEvent(const K3ComponentMoveEvent&) = default;

    std::shared_ptr<rt::Event> clone() const override { return cloneOf(*this); }
};

}  // namespace starling::events
