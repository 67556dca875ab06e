// An error that no code handled ("uncaughtError"): either a caught exception (error) or an error
// event nobody listened to (errorValue holds the event). Cancelable: preventDefault() keeps it
// out of the error log.
#pragma once

#include <memory>

#include "rt/Error.h"
#include "rt/ErrorEvent.h"

namespace rt {

class UncaughtErrorEvent : public ErrorEvent {
public:
    static constexpr std::string_view UNCAUGHT_ERROR = "uncaughtError";

    explicit UncaughtErrorEvent(std::string_view type = UNCAUGHT_ERROR, bool bubbles = true,
                                bool cancelable = true, std::shared_ptr<Error> error = nullptr,
                                Value errorValue = Value())
        : ErrorEvent(type, bubbles, cancelable, error ? error->message() : std::string(),
                     error ? error->errorID() : 0),
          error(std::move(error)),
          errorValue(std::move(errorValue)) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override { return describe("UncaughtErrorEvent"); }

    // The caught error, or null when the uncaught thing is not an exception.
    std::shared_ptr<Error> error;
    // The unhandled error event, as a value; undefined for a caught exception.
    Value errorValue;
};

}  // namespace rt
