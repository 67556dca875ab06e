/*
 * Answers which touches concern an object and delivers the event along bubble chains. The queries
 * all filter through getTouches, while dispatchAlong may be called several times on one event and
 * remembers its receivers in visited_ across those calls.
 */
#include "starling/events/TouchEvent.h"

#include <algorithm>

#include "starling/display/DisplayObject.h"

namespace starling::events {

TouchEvent::TouchEvent(std::string_view type, std::vector<std::shared_ptr<Touch>> touches,
                       bool shiftKey, bool ctrlKey, bool bubbles)
    : Event(type, bubbles), touches_(std::move(touches)), shift_(shiftKey), ctrl_(ctrlKey) {
    // Reads touches_, since the parameter has been moved from. The latest touch sets the event's
    // time; an empty list leaves it 0.
    for (const auto& t : touches_)
        if (t && t->timestamp() > timestamp_) timestamp_ = t->timestamp();
}

std::vector<std::shared_ptr<Touch>> TouchEvent::getTouches(const display::DisplayObject* target,
                                                           std::string_view phase) const {
    std::vector<std::shared_ptr<Touch>> out;
    for (const auto& t : touches_) {
        if (!t) continue;
        bool correctTarget = !target || t->isTouching(target);
        bool correctPhase = phase.empty() || t->phase() == phase;
        if (correctTarget && correctPhase) out.push_back(t);
    }
    return out;
}

std::shared_ptr<Touch> TouchEvent::getTouch(const display::DisplayObject* target,
                                            std::string_view phase, int id) const {
    for (const auto& t : getTouches(target, phase))
        if (id < 0 || t->id() == id) return t;
    return nullptr;
}

bool TouchEvent::interactsWith(const display::DisplayObject* target) const {
    for (const auto& t : getTouches(target))
        if (t->phase() != TouchPhase::STATIONARY) return true;
    return false;
}

void TouchEvent::dispatchAlong(const std::vector<std::shared_ptr<display::DisplayObject>>& chain,
                               bool guarded) {
    if (chain.empty()) return;
    // Needs the event to be owned by a shared_ptr already; on a stack object shared_from_this
    // would throw.
    auto self = std::static_pointer_cast<TouchEvent>(shared_from_this());
    size_t n = bubbles() ? chain.size() : 1;
    auto mode = guarded ? rt::EventDispatcher::Mode::Guarded : rt::EventDispatcher::Mode::Propagate;
    rt::Object* target = chain[0].get();
    for (size_t i = 0; i < n; ++i) {
        const void* key = chain[i].get();
        // After chain A, B, C, a second chain D, B, C reaches only D.
        if (std::find(visited_.begin(), visited_.end(), key) != visited_.end()) continue;
        visited_.push_back(key);
        bool stop = chain[i]->invokeEvent(self, target, mode);
        // Ends this chain only. The ancestors left out are not marked as visited, so another chain
        // can still reach them.
        if (stop) break;
    }
}

}  // namespace starling::events
