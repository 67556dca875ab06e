#include "component/K3Panel.h"

#include "rt/Error.h"
#include "starling/core/Starling.h"

namespace component {

namespace {

constexpr int kFadeDelay = 100;
constexpr double kFadeStep = 0.1;

}  // namespace

K3Panel::K3Panel() = default;

void K3Panel::fadeoutvisible(bool b) {
    isfade = b;
    starling::core::Starling::currentOrThrow().addStageEnterFrameListener(rt::fn(this, &K3Panel::fadeoutTick), kFadeDelay, -1);
}

void K3Panel::fadeoutTick() {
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
    setAlpha(0);
    if (!visible()) setVisible(true);
    starling::core::Starling::currentOrThrow().addStageEnterFrameListener(rt::fn(this, &K3Panel::fadeinoutTick), time, -1);
}

void K3Panel::fadeinoutTick() {
    if (ischange) {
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
    if (auto* s = starling::core::Starling::current()) {
        s->removeStageEnterFrameListener(rt::fn(this, &K3Panel::fadeoutTick));
        s->removeStageEnterFrameListener(rt::fn(this, &K3Panel::fadeinoutTick));
    }
    K3Component::dispose();
}

}  // namespace component
