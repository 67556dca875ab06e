/*
 * Moves properties of a display object along a curve from Transitions. animate collects the end
 * values, the first advance past the delay reads the start values, and each advance from then on
 * writes a point between the two. current_ is the time within a round and is below 0 while a delay
 * runs. The target is held weakly, so a tween does not keep it alive.
 */
#include "starling/animation/Tween.h"

#include <cmath>

#include "rt/Error.h"
#include "starling/display/DisplayObject.h"
#include "starling/events/Event.h"

namespace starling::animation {

namespace {

// This list must agree with get and set: their last branch takes any unmatched name as height, so
// a name added only here would drive the height.
bool known(std::string_view p) {
    static const std::string_view names[] = {"x",     "y",     "pivotX", "pivotY",   "scaleX",
                                             "scaleY", "scale", "skewX",  "skewY",   "rotation",
                                             "alpha", "width", "height"};
    for (auto n : names)
        if (n == p) return true;
    return false;
}

double get(const display::DisplayObject& o, std::string_view p) {
    if (p == "x") return o.x();
    if (p == "y") return o.y();
    if (p == "pivotX") return o.pivotX();
    if (p == "pivotY") return o.pivotY();
    if (p == "scaleX" || p == "scale") return o.scaleX();
    if (p == "scaleY") return o.scaleY();
    if (p == "skewX") return o.skewX();
    if (p == "skewY") return o.skewY();
    if (p == "rotation") return o.rotation();
    if (p == "alpha") return o.alpha();
    if (p == "width") return o.width();
    return o.height();
}

void set(display::DisplayObject& o, std::string_view p, double v) {
    if (p == "x") o.setX(v);
    else if (p == "y") o.setY(v);
    else if (p == "pivotX") o.setPivotX(v);
    else if (p == "pivotY") o.setPivotY(v);
    else if (p == "scaleX") o.setScaleX(v);
    else if (p == "scaleY") o.setScaleY(v);
    else if (p == "scale") o.setScale(v);
    else if (p == "skewX") o.setSkewX(v);
    else if (p == "skewY") o.setSkewY(v);
    else if (p == "rotation") o.setRotation(v);
    else if (p == "alpha") o.setAlpha(v);
    else if (p == "width") o.setWidth(v);
    else o.setHeight(v);
}

}  // namespace

// The smallest total of 0.0001 keeps the ratio in advanceTime from dividing by zero.
Tween::Tween(const std::shared_ptr<display::DisplayObject>& target, double time,
             std::string_view transition)
    : target_(target), transition_(Transitions::get(transition)), total_(time > 0 ? time : 0.0001) {
    if (!target) rt::throwNullReference();
}

// Add properties before the first advance past the delay: start values are read once there, and
// one added later would start from 0.
void Tween::animate(std::string_view property, double endValue) {
    if (!known(property)) throw rt::ArgumentError("Invalid property: " + std::string(property));
    for (auto& p : props_)
        if (p.name == property) {
            p.end = endValue;
            return;
        }
    props_.push_back(Prop{std::string(property), 0, endValue});
}

bool Tween::isComplete() const { return current_ >= total_ && repeatCount == 1; }

double Tween::progress() const { return progress_; }

void Tween::advanceTime(double time) {
    // Applied at the first advance so that delay can be set after construction; changing it later
    // has no effect.
    if (!delayApplied_) {
        current_ -= delay;
        delayApplied_ = true;
    }
    if (time == 0 || (repeatCount == 1 && current_ == total_)) return;
    auto target = target_.lock();
    // Keeps the tween alive when the juggler lets go of it during a dispatch below.
    std::shared_ptr<Object> hold = strongRef();
    if (!target || target->isDisposed()) {
        // A lost target marks the tween complete, but onComplete is not called.
        current_ = total_;
        repeatCount = 1;
        dispatchEventWith(events::Event::REMOVE_FROM_JUGGLER);
        return;
    }
    double previous = current_;
    double rest = total_ - current_;
    double carry = time > rest ? time - rest : 0;
    current_ += time;
    if (current_ <= 0) return;  // still in the delay
    if (current_ > total_) current_ = total_;
    // A repeat starts at 0 or below, so onStart runs again each round, while the start values stay
    // those of the first.
    if (!started_ || previous <= 0) {
        if (!started_) {
            for (auto& p : props_) p.start = get(*target, p.name);
            started_ = true;
        }
        if (onStart) onStart();
    }
    double ratio = current_ / total_;
    bool reversed = reverse && (repeatCount % 2 == 0);
    progress_ = reversed ? transition_(1.0 - ratio) : transition_(ratio);
    for (auto& p : props_) {
        double v = p.start + progress_ * (p.end - p.start);
        if (roundToInt) v = std::round(v);
        set(*target, p.name, v);
    }
    if (onUpdate) onUpdate();
    if (previous < total_ && current_ >= total_) {
        if (repeatCount == 0 || repeatCount > 1) {
            current_ = -repeatDelay;
            if (repeatCount > 0) --repeatCount;
            if (onRepeat) onRepeat();
        } else {
            // The tween leaves its juggler before onComplete runs, so the callback can add it
            // again.
            rt::Function done = onComplete;
            dispatchEventWith(events::Event::REMOVE_FROM_JUGGLER);
            if (done) done();
        }
    }
    // Surplus time goes into the next round: with a total of 1 and three rounds, an advance of 2.5
    // ends halfway through the third. After the last round current_ equals total_ and the surplus
    // is dropped.
    if (carry > 0 && current_ <= 0) advanceTime(carry);
}

}  // namespace starling::animation
