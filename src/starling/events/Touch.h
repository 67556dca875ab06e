// One finger or the mouse. The target is fixed when the touch begins (a hover follows the
// pointer); the bubble chain is the target and its ancestors at that moment.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Object.h"
#include "starling/geom/Point.h"

namespace starling::display {
class DisplayObject;
}

namespace starling::events {

struct TouchPhase {
    static constexpr std::string_view HOVER = "hover";
    static constexpr std::string_view BEGAN = "began";
    static constexpr std::string_view MOVED = "moved";
    static constexpr std::string_view STATIONARY = "stationary";
    static constexpr std::string_view ENDED = "ended";
};

class Touch : public rt::Object {
public:
    explicit Touch(int id) : id_(id) {}

    int id() const { return id_; }
    const std::string& phase() const { return phase_; }
    void setPhase(std::string_view p) {
        phase_ = std::string(p);
        tapReported_ = false;
    }
    std::shared_ptr<display::DisplayObject> target() const { return target_.lock(); }
    // Sets the target and records its bubble chain.
    void setTarget(const std::shared_ptr<display::DisplayObject>& target);

    double globalX() const { return globalX_; }
    double globalY() const { return globalY_; }
    double previousGlobalX() const { return previousX_; }
    double previousGlobalY() const { return previousY_; }
    // Moves the touch: the old position becomes the previous one.
    void setLocation(double x, double y);
    // Sets position and previous position alike (a touch's first event).
    void setInitialLocation(double x, double y);
    int tapCount() const { return tapCount_; }
    void setTapCount(int n) { tapCount_ = n; }
    double timestamp() const { return timestamp_; }
    void setTimestamp(double t) { timestamp_ = t; }
    double pressure() const { return pressure_; }
    void setPressure(double p) { pressure_ = p; }

    // Whether a control already reported the tap this touch ends (its "triggered"): the
    // controls around it, which the touch reaches next, leave it. Cleared by the next phase.
    bool tapReported() const { return tapReported_; }
    void setTapReported() { tapReported_ = true; }

    // The position in the space of an object (null: the stage).
    geom::Point getLocation(const display::DisplayObject* space) const;
    geom::Point getPreviousLocation(const display::DisplayObject* space) const;
    // Location minus previous location, in the space.
    geom::Point getMovement(const display::DisplayObject* space) const;
    // Whether target is the touch's target or one of its ancestors.
    bool isTouching(const display::DisplayObject* target) const;
    // The same for a target of any class (false for null or an object outside the chain).
    bool isTouchingK3component(const rt::Object* target) const;
    // The target and its ancestors, nearest first (objects that are gone are left out).
    std::vector<std::shared_ptr<display::DisplayObject>> bubbleChain() const;

    std::shared_ptr<Touch> clone() const;

private:
    int id_;
    std::string phase_ = std::string(TouchPhase::HOVER);
    std::weak_ptr<display::DisplayObject> target_;
    std::vector<std::weak_ptr<display::DisplayObject>> chain_;
    std::vector<const display::DisplayObject*> chainRaw_;
    double globalX_ = 0, globalY_ = 0, previousX_ = 0, previousY_ = 0;
    int tapCount_ = 0;
    double timestamp_ = 0;
    double pressure_ = 1;
    bool tapReported_ = false;
};

}  // namespace starling::events
