// Animates numeric properties of a display object from their values at the first advance to
// the given end values. Properties: "x", "y", "pivotX", "pivotY", "scaleX", "scaleY", "scale",
// "skewX", "skewY", "rotation", "alpha", "width", "height". A tween whose target is gone ends.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Function.h"
#include "starling/animation/IAnimatable.h"
#include "starling/events/EventDispatcher.h"
#include "starling/animation/Transitions.h"

namespace starling::display {
class DisplayObject;
}

namespace starling::animation {

class Tween : public events::EventDispatcher, public IAnimatable {
public:
    Tween(const std::shared_ptr<display::DisplayObject>& target, double time,
          std::string_view transition = "linear");

    // ArgumentError for an unknown property.
    void animate(std::string_view property, double endValue);
    void moveTo(double x, double y) {
        animate("x", x);
        animate("y", y);
    }
    void scaleTo(double s) {
        animate("scaleX", s);
        animate("scaleY", s);
    }
    void fadeTo(double a) { animate("alpha", a); }

    void advanceTime(double time) override;
    bool isComplete() const;
    std::shared_ptr<display::DisplayObject> target() const { return target_.lock(); }
    double totalTime() const { return total_; }
    double currentTime() const { return current_; }
    double progress() const;

    double delay = 0;
    int repeatCount = 1;  // 0: for ever
    double repeatDelay = 0;
    bool reverse = false;
    bool roundToInt = false;
    rt::Function onStart;
    rt::Function onUpdate;
    rt::Function onRepeat;
    rt::Function onComplete;

private:
    struct Prop {
        std::string name;
        double start = 0;
        double end = 0;
    };
    std::weak_ptr<display::DisplayObject> target_;
    Transitions::Fn transition_;
    double total_;
    double current_ = 0;
    double progress_ = 0;
    bool started_ = false;
    bool delayApplied_ = false;
    std::vector<Prop> props_;
};

}  // namespace starling::animation
