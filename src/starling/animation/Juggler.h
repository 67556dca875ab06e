// Advances animatable objects. Objects added during an advance start with the next one; removal
// during an advance is safe. An object that dispatches "removeFromJuggler" leaves it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "rt/Function.h"
#include "rt/Value.h"
#include "starling/animation/IAnimatable.h"
#include "starling/events/EventDispatcher.h"

namespace starling::display {
class DisplayObject;
}

namespace starling::animation {

class DelayedCall;
class Tween;

class Juggler : public events::EventDispatcher, public IAnimatable {
public:
    Juggler();
    ~Juggler() override;

    void add(const std::shared_ptr<IAnimatable>& object);
    void remove(const IAnimatable* object);
    bool contains(const IAnimatable* object) const;
    // Removes every tween of a target.
    void removeTweens(const display::DisplayObject* target);
    void purge();

    // fn(args...) after delay seconds.
    std::shared_ptr<DelayedCall> delayCall(const rt::Function& fn, double delay,
                                           std::vector<rt::Value> args = {});
    // fn every interval seconds, repeatCount times (0: for ever).
    std::shared_ptr<DelayedCall> repeatCall(const rt::Function& fn, double interval,
                                            int repeatCount = 0, std::vector<rt::Value> args = {});
    struct Property {
        std::string name;
        double value;
    };
    // A tween of target's numeric properties over time seconds; transition by name.
    std::shared_ptr<Tween> tween(const std::shared_ptr<display::DisplayObject>& target, double time,
                                 const std::vector<Property>& properties,
                                 std::string_view transition = "linear");

    void advanceTime(double time) override;
    double elapsedTime() const { return elapsed_; }
    double timeScale = 1;
    size_t size() const;

private:
    void onRemove(rt::Event& e);
    std::vector<std::shared_ptr<IAnimatable>> objects_;
    double elapsed_ = 0;
};

}  // namespace starling::animation
