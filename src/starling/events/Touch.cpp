/*
 * Tracks where one touch is, where it was before, and which display objects it landed on.
 * setTarget walks the parents once and stores them, and isTouching and bubbleChain read that
 * snapshot, so later reparenting does not change whom the touch reaches. Positions stay in stage
 * coordinates and are converted only on request.
 */
#include "starling/events/Touch.h"

#include <algorithm>

#include "starling/display/DisplayObject.h"
#include "starling/display/DisplayObjectContainer.h"

namespace starling::events {

void Touch::setTarget(const std::shared_ptr<display::DisplayObject>& target) {
    target_ = target;
    chain_.clear();
    chainRaw_.clear();
    // Both lists grow in step, so index i names the same object in each; isTouching depends on
    // that. A null target leaves them empty.
    for (display::DisplayObject* o = target.get(); o; o = o->parent()) {
        chain_.push_back(o->self());
        chainRaw_.push_back(o);
    }
}

void Touch::setLocation(double x, double y) {
    previousX_ = globalX_;
    previousY_ = globalY_;
    globalX_ = x;
    globalY_ = y;
}

void Touch::setInitialLocation(double x, double y) {
    globalX_ = previousX_ = x;
    globalY_ = previousY_ = y;
}

geom::Point Touch::getLocation(const display::DisplayObject* space) const {
    geom::Point g(globalX_, globalY_);
    return space ? space->globalToLocal(g) : g;
}

geom::Point Touch::getPreviousLocation(const display::DisplayObject* space) const {
    geom::Point g(previousX_, previousY_);
    return space ? space->globalToLocal(g) : g;
}

geom::Point Touch::getMovement(const display::DisplayObject* space) const {
    // Both points go through the same current transform. From (10, 10) to (16, 13) with a null
    // space gives (6, 3).
    return getLocation(space).subtract(getPreviousLocation(space));
}

bool Touch::isTouching(const display::DisplayObject* target) const {
    if (!target) return false;
    // The raw pointer is compared without locking; the expired check rejects a new object that
    // reuses a dead one's address.
    for (size_t i = 0; i < chainRaw_.size(); ++i)
        if (chainRaw_[i] == target && !chain_[i].expired()) return true;
    return false;
}

bool Touch::isTouchingK3component(const rt::Object* target) const {
    for (const auto& o : bubbleChain())
        if (target && static_cast<const rt::Object*>(o.get()) == target) return true;
    return false;
}

std::vector<std::shared_ptr<display::DisplayObject>> Touch::bubbleChain() const {
    std::vector<std::shared_ptr<display::DisplayObject>> out;
    for (const auto& w : chain_)
        if (auto p = w.lock()) out.push_back(std::move(p));
    return out;
}

std::shared_ptr<Touch> Touch::clone() const { return std::make_shared<Touch>(*this); }

}  // namespace starling::events
