// Calls a function after a delay, once or repeatedly (repeatCount 0: for ever), driven by a
// juggler. When it ends it dispatches "removeFromJuggler".
#pragma once

#include <vector>

#include "rt/Function.h"
#include "rt/Value.h"
#include "starling/animation/IAnimatable.h"
#include "starling/events/EventDispatcher.h"

namespace starling::animation {

class DelayedCall : public events::EventDispatcher, public IAnimatable {
public:
    DelayedCall(rt::Function fn, double delay, std::vector<rt::Value> args = {});

    void advanceTime(double time) override;
    bool isComplete() const;
    double totalTime() const { return total_; }
    double currentTime() const { return current_; }
    int repeatCount = 1;

private:
    rt::Function fn_;
    std::vector<rt::Value> args_;
    double total_;
    double current_ = 0;
};

}  // namespace starling::animation
