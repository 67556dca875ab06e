// Anything a juggler advances. An animatable that is also an event dispatcher leaves its
// juggler when it dispatches "removeFromJuggler".
#pragma once

namespace starling::animation {

class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    // Seconds since the last call.
    virtual void advanceTime(double time) = 0;
};

}  // namespace starling::animation
