// The status and headers of an HTTP response ("httpStatus", "httpResponseStatus").
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rt/Event.h"

namespace rt {

// Carries a response's status code, redirect flag, address and header lines to listeners; the
// constructor takes only the first two, so the sender fills in the rest before dispatching.
class HTTPStatusEvent : public Event {
public:
    static constexpr std::string_view HTTP_STATUS = "httpStatus";
    static constexpr std::string_view HTTP_RESPONSE_STATUS = "httpResponseStatus";

    using Header = std::pair<std::string, std::string>;  // name, value

    explicit HTTPStatusEvent(std::string_view type, bool bubbles = false, bool cancelable = false,
                             int status = 0, bool redirected = false)
        : Event(type, bubbles, cancelable), status(status), redirected(redirected) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override {
        return toStringStart("HTTPStatusEvent") + " status=" + std::to_string(status) + "]";
    }

    int status;
    bool redirected;
    // Stays empty unless the sender sets it, which the transport does only when curl reports an
    // effective url.
    std::string responseURL;
    std::vector<Header> responseHeaders;  // in the order received
};

}  // namespace rt
