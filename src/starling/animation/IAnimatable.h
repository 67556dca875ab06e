// Anything a juggler advances.
#pragma once

#include "starling/events/EventDispatcher.h"

namespace starling::animation {

class IAnimatable : public events::EventDispatcher {
public:
    // Seconds since the last call.
    virtual void advanceTime(double time) = 0;
};

}  // namespace starling::animation
