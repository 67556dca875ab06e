// The event LoadWorker dispatches on a request record when its reply has arrived (or its
// time-out has passed); the result is in the record's `data`.
#pragma once

#include <memory>
#include <string_view>

#include "rt/Event.h"

namespace worker {

class LoadWorkerEvent : public rt::Event {
public:
    static constexpr std::string_view LOADCOMPLETE = "loadcomplete";

    explicit LoadWorkerEvent(std::string_view type, bool bubbles = false, bool cancelable = false)
        : rt::Event(type, bubbles, cancelable) {}

    std::shared_ptr<rt::Event> clone() const override { return cloneOf(*this); }
};

}  // namespace worker
