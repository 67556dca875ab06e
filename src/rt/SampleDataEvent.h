// A request for samples of a dynamic sound ("sampleData"): the listener writes float pairs
// (left, right) into `data`; `position` is the sample frame at which they will play.
#pragma once

#include <memory>
#include <string>

#include "rt/ByteArray.h"
#include "rt/Event.h"

namespace rt {

class SampleDataEvent : public Event {
public:
    static constexpr std::string_view SAMPLE_DATA = "sampleData";

    explicit SampleDataEvent(std::string_view type, bool bubbles = false, bool cancelable = false,
                             double position = 0, std::shared_ptr<ByteArray> data = nullptr)
        : Event(type, bubbles, cancelable), position(position), data(std::move(data)) {
        // The plain payload names the same array, for code that handles events generically.
        Event::data = Value(this->data);
    }

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override {
        return toStringStart("SampleDataEvent") + " position=" + Value(position).toString() + "]";
    }

    double position;
    // Hides Event::data: the game reads and writes the array directly.
    std::shared_ptr<ByteArray> data;
};

}  // namespace rt
