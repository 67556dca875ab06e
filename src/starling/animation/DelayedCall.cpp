/*
 * Adds up the time it is given and calls the function when the total is reached, carrying surplus
 * time into the next round.
 */
#include "starling/animation/DelayedCall.h"

#include "starling/events/Event.h"

namespace starling::animation {

// The total must be above 0, or previous < total_ would never hold and the function would never
// run.
DelayedCall::DelayedCall(rt::Function fn, double delay, std::vector<rt::Value> args)
    : fn_(std::move(fn)), args_(std::move(args)), total_(delay > 0 ? delay : 0.0001) {}

bool DelayedCall::isComplete() const { return repeatCount == 1 && current_ >= total_; }

void DelayedCall::advanceTime(double time) {
    double previous = current_;
    current_ += time;
    if (current_ > total_) current_ = total_;
    if (previous < total_ && current_ >= total_) {
        if (repeatCount == 0 || repeatCount > 1) {
            if (repeatCount > 0) --repeatCount;
            current_ = 0;
            fn_.call(args_);
            // Time left over starts the next round.
            double rest = previous + time - total_;
            if (rest > 0) advanceTime(rest);
        } else {
            // The juggler may drop the last reference during the dispatch, while fn_ is still to
            // be called.
            std::shared_ptr<Object> hold = strongRef();
            dispatchEventWith(events::Event::REMOVE_FROM_JUGGLER);
            fn_.call(args_);
        }
    }
}

}  // namespace starling::animation
