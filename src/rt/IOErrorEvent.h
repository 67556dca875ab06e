// A failed input or output operation ("ioError").
#pragma once

#include "rt/ErrorEvent.h"

namespace rt {

// Adds the "ioError" type name to ErrorEvent and no state of its own: the constructor passes every
// argument on to the base, with errorID 0 when the caller gives none.
class IOErrorEvent : public ErrorEvent {
public:
    static constexpr std::string_view IO_ERROR = "ioError";

    explicit IOErrorEvent(std::string_view type, bool bubbles = false, bool cancelable = false,
                          std::string text = "", int errorID = 0)
        : ErrorEvent(type, bubbles, cancelable, std::move(text), errorID) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override { return describe("IOErrorEvent"); }
};

}  // namespace rt
