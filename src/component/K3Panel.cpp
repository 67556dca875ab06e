/*
 * Finds a panel's child controls by id and class, and runs its two fades. Each fade registers a
 * tick with the current Starling's stage timer; the tick steps alpha and unregisters itself at the
 * end. Both fades work on the same alpha, and each keeps its direction in a flag that its tick
 * reads afresh. Starting a fade needs a current Starling, while ending one or disposing the panel
 * does not.
 */
#include "component/K3Panel.h"

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3ProgressBar.h"
#include "component/K3SliderBar.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "rt/Error.h"
#include "starling/core/Starling.h"

namespace component {

namespace {

constexpr int kFadeDelay = 100;
constexpr double kFadeStep = 0.1;

}  // namespace

K3Panel::K3Panel() = default;

// Defined here because the cast in getTyped needs the complete control class, which the header
// only forward-declares.
std::shared_ptr<K3CheckBox> K3Panel::getCheckbox(int id) const { return getTyped<K3CheckBox>(id); }
std::shared_ptr<K3Button> K3Panel::getButton(int id) const { return getTyped<K3Button>(id); }
std::shared_ptr<K3Tab> K3Panel::getTab(int id) const { return getTyped<K3Tab>(id); }
std::shared_ptr<K3TabButton> K3Panel::getTabButton(int id) const { return getTyped<K3TabButton>(id); }
std::shared_ptr<K3Label> K3Panel::getLabel(int id) const { return getTyped<K3Label>(id); }
std::shared_ptr<K3Animation> K3Panel::getAnimation(int id) const { return getTyped<K3Animation>(id); }
std::shared_ptr<K3ProgressBar> K3Panel::getProgressbar(int id) const { return getTyped<K3ProgressBar>(id); }
std::shared_ptr<K3SliderBar> K3Panel::getSliderBar(int id) const { return getTyped<K3SliderBar>(id); }
std::shared_ptr<K3Edit> K3Panel::getEdit(int id) const { return getTyped<K3Edit>(id); }

void K3Panel::fadeoutvisible(bool b) {
    isfade = b;
    starling::core::Starling::currentOrThrow().addStageEnterFrameListener(rt::fn(this, &K3Panel::fadeoutTick), kFadeDelay, -1);
}

void K3Panel::fadeoutTick() {
    // Ten steps of 0.1 from 0 add up to 0.9999999999999999 in a double, still below 1, so an
    // eleventh step follows before the end is seen.
    if (isfade && alpha() < 1) {
        setAlpha(alpha() + kFadeStep);
    } else if (!isfade && alpha() > 0) {
        setAlpha(alpha() - kFadeStep);
    } else {
        if (auto* s = starling::core::Starling::current()) s->removeStageEnterFrameListener(rt::fn(this, &K3Panel::fadeoutTick));
        setVisible(isfade);
    }
}

void K3Panel::fadeInToOut(int time) {
    ischange = true;
    // Alpha drops to 0 before the panel is shown, so it does not flash at its old alpha.
    setAlpha(0);
    if (!visible()) setVisible(true);
    starling::core::Starling::currentOrThrow().addStageEnterFrameListener(rt::fn(this, &K3Panel::fadeinoutTick), time, -1);
}

void K3Panel::fadeinoutTick() {
    if (ischange) {
        // The tick that finds alpha at 1 only turns the phase; the fall starts one tick later.
        if (alpha() < 1) setAlpha(alpha() + kFadeStep);
        else ischange = false;
    } else if (alpha() > 0) {
        setAlpha(alpha() - kFadeStep);
    } else {
        if (auto* s = starling::core::Starling::current()) s->removeStageEnterFrameListener(rt::fn(this, &K3Panel::fadeinoutTick));
        setAlpha(0);
        setVisible(false);
    }
}

void K3Panel::dispose() {
    if (isDisposed()) return;
    // The ticks are taken off the timer before the base class tears the panel down.
    if (auto* s = starling::core::Starling::current()) {
        s->removeStageEnterFrameListener(rt::fn(this, &K3Panel::fadeoutTick));
        s->removeStageEnterFrameListener(rt::fn(this, &K3Panel::fadeinoutTick));
    }
    K3Component::dispose();
}

}  // namespace component
