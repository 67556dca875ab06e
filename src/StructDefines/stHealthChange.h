// One floating number: the sprite that shows a change of a creature's health (or experience or
// gold), animated on the stage timer service and disposed at the end. Two animations: a fade-out
// over 200 ms, and a burst that pops the number up to 1.2 while it rises, holds it, shrinks it
// back below 1 and from 840 ms lets it rise and fade out in 40 steps. The owner places the
// sprite; this object disposes it when an animation ends or when it is disposed itself.
//
// The animations are registered with the stage timer service every 20 ms. They end themselves,
// so they hold this object strongly while they run; dispose() lets go.
#pragma once

#include <cstdint>
#include <memory>

#include "rt/Function.h"
#include "rt/Object.h"
#include "starling/core/StageTimerData.h"
#include "starling/display/Sprite.h"

namespace StructDefines {

class stHealthChange : public rt::Object {
public:
    static constexpr int kStepMs = 20;

    stHealthChange() = default;

    uint32_t HealthChangeTime = 0;
    void settime(uint32_t time = 0) { HealthChangeTime = time; }

    // The number sprite; handing one over sets its scale to 1 and measures its width.
    const std::shared_ptr<starling::display::Sprite>& health() const { return _health; }
    void setHealth(std::shared_ptr<starling::display::Sprite> sprite);
    // The measured width, whole pixels; 0 without a sprite.
    int getWight() const;

    // Enlarges the sprite to 1.2 without animating it.
    void startboom();
    void startfadeout();
    void statspBoom();
    void __onfadeout(starling::core::StageTimerData& e);
    void __onspboom1(starling::core::StageTimerData& e);
    // Resets the time, disposes the sprite and its children and stops both animations.
    void dispose();

    double m_width = 0;
    int m_fadeouttime = 0;
    int ncoutsp = 0;

private:
    void stop(rt::Function& animation);

    std::shared_ptr<starling::display::Sprite> _health;
    rt::Function fadeout_;
    rt::Function boom_;
};

}  // namespace StructDefines
