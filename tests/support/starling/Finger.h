// Fingers on the headless stage: hover, press, move and release at stage points, each followed
// by one frame on the fake clock (16 ms unless told), so the widget has seen the touch when the
// call returns. Drags and flings are made of such steps; a fling's speed is set through the fake
// clock (its moves are one frame apart and each covers speed × frame length).
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "starling/events/Touch.h"
#include "support/starling/HeadlessStage.h"

namespace testsupport {

class Finger {
public:
    explicit Finger(HeadlessStage& stage, int id = 1, int64_t frameMs = 16) : stage_(stage), id_(id), ms_(frameMs) {}

    void hover(double x, double y) { step(starling::events::TouchPhase::HOVER, x, y); }
    void press(double x, double y) { step(starling::events::TouchPhase::BEGAN, x, y); }
    void move(double x, double y) { step(starling::events::TouchPhase::MOVED, x, y); }
    void release(double x, double y) { step(starling::events::TouchPhase::ENDED, x, y); }
    // Lets go where the finger is.
    void release() { release(x_, y_); }
    // Press and release at one point.
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }

    // Presses at (x0, y0) and moves to (x1, y1) in `moves` even steps, a frame each; the finger
    // stays down, so the caller sees the content under it (release() lets go).
    void drag(double x0, double y0, double x1, double y1, int moves = 1) {
        press(x0, y0);
        for (int i = 1; i <= moves; ++i) move(x0 + (x1 - x0) * i / moves, y0 + (y1 - y0) * i / moves);
    }

    // Presses at (x, y) and moves `moves` times along the direction (dx, dy) at pxPerMs: each
    // move is one frame later on the fake clock and covers pxPerMs × the frame length. The
    // finger stays down at the last point; release() ends the fling there.
    void fling(double x, double y, double dx, double dy, double pxPerMs, int moves = 6) {
        const double length = std::hypot(dx, dy);
        const double step = length > 0 ? pxPerMs * double(ms_) / length : 0;
        press(x, y);
        for (int i = 1; i <= moves; ++i) move(x + dx * step * i, y + dy * step * i);
    }

    double x() const { return x_; }
    double y() const { return y_; }

private:
    void step(std::string_view phase, double x, double y) {
        x_ = x;
        y_ = y;
        stage_.touch(id_, phase, x, y);
        stage_.frame(ms_);
    }

    HeadlessStage& stage_;
    int id_;
    int64_t ms_;
    double x_ = 0, y_ = 0;
};

// Two fingers moving together: each step queues both touches and then runs one frame, so a
// widget sees them as one gesture.
class TwoFingers {
public:
    struct Point {
        double x, y;
    };
    explicit TwoFingers(HeadlessStage& stage, int firstId = 1, int64_t frameMs = 16)
        : stage_(stage), id_(firstId), ms_(frameMs) {}

    void press(Point a, Point b) { step(starling::events::TouchPhase::BEGAN, a, b); }
    void move(Point a, Point b) { step(starling::events::TouchPhase::MOVED, a, b); }
    void release(Point a, Point b) { step(starling::events::TouchPhase::ENDED, a, b); }
    // Lets both go where they are.
    void release() { release(a_, b_); }

    // Spreads (factor above 1) or pinches both fingers about their midpoint by the factor and
    // turns them about it by `radians`, in one move.
    void pinchAndTurn(double factor, double radians) {
        const double mx = (a_.x + b_.x) / 2, my = (a_.y + b_.y) / 2;
        auto turn = [&](Point p) {
            const double vx = (p.x - mx) * factor, vy = (p.y - my) * factor;
            return Point{mx + vx * std::cos(radians) - vy * std::sin(radians),
                         my + vx * std::sin(radians) + vy * std::cos(radians)};
        };
        move(turn(a_), turn(b_));
    }

private:
    void step(std::string_view phase, Point a, Point b) {
        a_ = a;
        b_ = b;
        stage_.touch(id_, phase, a.x, a.y);
        stage_.touch(id_ + 1, phase, b.x, b.y);
        stage_.frame(ms_);
    }

    HeadlessStage& stage_;
    int id_;
    int64_t ms_;
    Point a_{0, 0}, b_{0, 0};
};

}  // namespace testsupport
