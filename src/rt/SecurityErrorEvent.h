// A security failure ("securityError"): a TLS or certificate failure, or a refused write.
#pragma once

#include "rt/ErrorEvent.h"

namespace rt {

class SecurityErrorEvent : public ErrorEvent {
public:
    static constexpr std::string_view SECURITY_ERROR = "securityError";

    explicit SecurityErrorEvent(std::string_view type, bool bubbles = false,
                                bool cancelable = false, std::string text = "", int errorID = 0)
        : ErrorEvent(type, bubbles, cancelable, std::move(text), errorID) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override { return describe("SecurityErrorEvent"); }
};

}  // namespace rt
