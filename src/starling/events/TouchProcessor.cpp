/*
 * Collects raw input in a queue and, once per advance, turns it into batches of updated touches
 * that are dispatched as touch events. advanceTime updates the Touch objects in current_, which
 * live from one call to the next, and hands each batch to processTouches, which sends one shared
 * event and then drops finished touches. lastTaps_ holds copies of recent begans for counting
 * taps.
 */
#include "starling/events/TouchProcessor.h"

#include <algorithm>
#include <cmath>

#include "starling/display/Stage.h"
#include "starling/events/TouchEvent.h"

namespace starling::events {

namespace {

// More than this many queued entries means nobody processes them; the oldest go.
constexpr size_t kMaxQueue = 4096;

}  // namespace

TouchProcessor::TouchProcessor(std::shared_ptr<display::Stage> stage) : stage_(stage) {}

void TouchProcessor::enqueue(int id, std::string_view phase, double x, double y, double pressure) {
    if (queue_.size() >= kMaxQueue) queue_.pop_front();
    queue_.push_back(Queued{id, std::string(phase), x, y, pressure});
}

void TouchProcessor::enqueueMouseLeftStage() {
    auto t = currentTouch(0);
    // A pressed mouse is left alone, so a drag goes on outside the window.
    if (!t || t->phase() != TouchPhase::HOVER) return;
    // A point far outside the stage: when the hit test finds nothing there, the hover loses its
    // target, the old target is told and the touch is dropped.
    enqueue(0, TouchPhase::HOVER, -1e9, -1e9);
}

std::shared_ptr<Touch> TouchProcessor::currentTouch(int id) const {
    for (const auto& t : current_)
        if (t->id() == id) return t;
    return nullptr;
}

void TouchProcessor::cancelTouches() {
    queue_.clear();
    current_.clear();
}

void TouchProcessor::advanceTime(double passedTime) {
    elapsed_ += passedTime;
    // Old taps are forgotten.
    std::erase_if(lastTaps_, [&](const std::shared_ptr<Touch>& t) {
        return elapsed_ - t->timestamp() > multitapTime;
    });
    auto stage = stage_.lock();
    // A hovering pointer follows objects that move under it.
    if (auto hover = currentTouch(0); stage && hover && queue_.empty() &&
                                      hover->phase() == TouchPhase::HOVER) {
        // Queued at the unchanged position, so the previous location becomes equal to the current
        // one and the movement reads zero.
        if (stage->hitTest(geom::Point(hover->globalX(), hover->globalY())) != hover->target())
            enqueue(0, TouchPhase::HOVER, hover->globalX(), hover->globalY());
    }
    while (!queue_.empty() && stage) {
        // Touches that get an entry in this batch receive their real phase below; the rest stay
        // stationary.
        for (auto& t : current_)
            if (t->phase() == TouchPhase::BEGAN || t->phase() == TouchPhase::MOVED)
                t->setPhase(TouchPhase::STATIONARY);
        std::vector<std::shared_ptr<Touch>> updated;
        std::vector<Hover> hovers;
        while (!queue_.empty()) {
            const Queued& q = queue_.front();
            bool repeats = std::any_of(updated.begin(), updated.end(),
                                       [&](const auto& t) { return t->id() == q.id; });
            // The entry waits for the next batch. Began 1, began 2, moved 1 gives a batch with
            // both begans, then one with the move, so no phase is skipped.
            if (repeats) break;
            auto touch = currentTouch(q.id);
            // Recorded before setTarget overwrites the chain; the shared pointers keep the old
            // target alive until it has been told.
            if (touch && touch->phase() == TouchPhase::HOVER && touch->target())
                hovers.push_back(Hover{touch, touch->bubbleChain(), touch->target()});
            if (!touch) {
                touch = std::make_shared<Touch>(q.id);
                touch->setInitialLocation(q.x, q.y);
                current_.push_back(touch);
            } else {
                touch->setLocation(q.x, q.y);
            }
            touch->setPhase(q.phase);
            touch->setTimestamp(elapsed_);
            touch->setPressure(q.pressure);
            // Moved and ended keep the target of the began, so a drag keeps reporting to the
            // object it started on.
            if (q.phase == TouchPhase::HOVER || q.phase == TouchPhase::BEGAN) {
                touch->setTarget(stage->hitTest(geom::Point(q.x, q.y)));
            }
            if (q.phase == TouchPhase::BEGAN) {
                // Taps: a began close in time and place to an earlier one counts on.
                std::shared_ptr<Touch> near;
                for (auto& t : lastTaps_) {
                    double dx = t->globalX() - q.x, dy = t->globalY() - q.y;
                    // With the default distance of 25, begans at (100, 100) and (115, 120) are
                    // exactly 25 apart and still count as a double tap.
                    if (std::sqrt(dx * dx + dy * dy) <= multitapDistance) near = t;
                }
                if (near) {
                    touch->setTapCount(near->tapCount() + 1);
                    std::erase(lastTaps_, near);
                } else {
                    touch->setTapCount(1);
                }
                // A copy, because the live touch moves on while the tap must keep the place and
                // time of its began.
                lastTaps_.push_back(touch->clone());
            }
            // q refers to the front entry, so it must not be popped before its last use.
            queue_.pop_front();
            updated.push_back(touch);
        }
        processTouches(updated, hovers);
    }
}

void TouchProcessor::processTouches(const std::vector<std::shared_ptr<Touch>>& updated,
                                    const std::vector<Hover>& hovers) {
    // One event serves every chain of the batch, which is what lets it skip objects it has already
    // reached.
    auto event = std::make_shared<TouchEvent>(Event::TOUCH, current_, shiftDown, ctrlDown);
    // A hover whose target changed tells the old target, whose getTouch then answers null.
    for (const auto& h : hovers)
        if (h.target && h.target != h.touch->target()) event->dispatchAlong(h.chain, true);
    for (const auto& t : updated) event->dispatchAlong(t->bubbleChain(), true);

    // Removed only after the dispatch, so that listeners still see the ended touch.
    std::erase_if(current_, [](const std::shared_ptr<Touch>& t) {
        return t->phase() == TouchPhase::ENDED ||
               (t->phase() == TouchPhase::HOVER && !t->target());
    });
}

}  // namespace starling::events
