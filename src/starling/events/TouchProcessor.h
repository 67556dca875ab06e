// Turns queued input into touch events during the Starling advance. Input is queued as
// (id, phase, stage x, stage y); each batch takes queued entries until an id repeats, so every
// id changes at most once per batch. Touches that did not change in a batch are "stationary".
//
// The mouse is id 0: "hover" without a button (re-targeted as the pointer or the objects move),
// "began", "moved" while held, "ended". Fingers are ids from 1.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "starling/events/Touch.h"

namespace starling::display {
class Stage;
}

namespace starling::events {

class TouchProcessor {
public:
    explicit TouchProcessor(std::shared_ptr<display::Stage> stage);

    void enqueue(int id, std::string_view phase, double globalX, double globalY,
                 double pressure = 1.0);
    // The pointer left the window: a hover ends.
    void enqueueMouseLeftStage();
    // Processes every queued batch.
    void advanceTime(double passedTime);
    // Drops queued input and current touches (the stage stopped).
    void cancelTouches();

    const std::vector<std::shared_ptr<Touch>>& currentTouches() const { return current_; }
    size_t queued() const { return queue_.size(); }
    bool multitouchEnabled = false;
    bool shiftDown = false;
    bool ctrlDown = false;
    // A second began within this time (seconds) and distance of the last one counts a tap more.
    double multitapTime = 0.3;
    double multitapDistance = 25;

private:
    struct Queued {
        int id;
        std::string phase;
        double x, y, pressure;
    };
    struct Hover {
        std::shared_ptr<Touch> touch;
        std::vector<std::shared_ptr<display::DisplayObject>> chain;
        std::shared_ptr<display::DisplayObject> target;
    };
    void processTouches(const std::vector<std::shared_ptr<Touch>>& updated,
                        const std::vector<Hover>& hovers);
    std::shared_ptr<Touch> currentTouch(int id) const;

    std::weak_ptr<display::Stage> stage_;
    std::deque<Queued> queue_;
    std::vector<std::shared_ptr<Touch>> current_;
    std::vector<std::shared_ptr<Touch>> lastTaps_;
    double elapsed_ = 0;
};

}  // namespace starling::events
