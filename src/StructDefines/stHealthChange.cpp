/*
 * Animates a number sprite by time elapsed since a start stamp. A start method stamps the time and
 * registers a listener with the stage timer; the listener changes the sprite on each tick and, at
 * the end, stops itself and disposes the object. Without a current Starling instance nothing is
 * registered.
 */
#include "StructDefines/stHealthChange.h"

#include <algorithm>
#include <cstdint>

#include "rt/Clock.h"
#include "starling/core/Starling.h"

using starling::core::StageTimerData;

namespace StructDefines {

void stHealthChange::setHealth(std::shared_ptr<starling::display::Sprite> sprite) {
    _health = std::move(sprite);
    if (!_health) return;
    _health->setScaleX(1);
    _health->setScaleY(1);
    // Measured after the scale is reset, since a display object's width includes its scale. The
    // later enlargements do not change this value.
    m_width = _health->width();
}

// m_width keeps its last measurement when the sprite is replaced by none, so the sprite is tested
// first.
int stHealthChange::getWight() const { return _health ? static_cast<int>(m_width) : 0; }

void stHealthChange::startboom() {
    if (!_health) return;
    _health->setScaleX(1.2);
    _health->setScaleY(1.2);
}

void stHealthChange::startfadeout() {
    m_fadeouttime = rt::getTimer();
    if (_health && _health->alpha() != 1) _health->setAlpha(1);
    auto* s = starling::core::Starling::current();
    if (!s) return;
    auto self = sharedAs<stHealthChange>();
    if (!fadeout_) fadeout_ = rt::fn([self](StageTimerData& e) { self->__onfadeout(e); });
    s->addStageEnterFrameListener(fadeout_, kStepMs, -1);
}

void stHealthChange::statspBoom() {
    if (_health) {
        if (_health->alpha() != 1) _health->setAlpha(1);
        _health->setScaleX(0.5);
        _health->setScaleY(0.5);
    }
    ncoutsp = rt::getTimer();
    auto* s = starling::core::Starling::current();
    if (!s) return;
    auto self = sharedAs<stHealthChange>();
    if (!boom_) boom_ = rt::fn([self](StageTimerData& e) { self->__onspboom1(e); });
    s->addStageEnterFrameListener(boom_, kStepMs, -1);
}

void stHealthChange::__onfadeout(StageTimerData&) {
    if (!_health) return;
    const double elapsed = static_cast<double>(rt::msSince(m_fadeouttime));
    // Alpha falls by 0.1 per 20 ms: 100 ms gives 0.5 and 200 ms gives 0. The lower bound keeps a
    // late tick from making it negative.
    _health->setAlpha(std::max(0.0, elapsed / -20.0 * 0.1 + 1));
    if (_health->alpha() <= 0) {
        stop(fadeout_);
        dispose();
    }
}

void stHealthChange::__onspboom1(StageTimerData&) {
    if (!_health) return;
    auto& h = *_health;
    const int64_t t = rt::msSince(ncoutsp);
    if (t < 120) {
        if (h.scaleX() <= 1.2) {
            h.setScaleX(h.scaleX() + 0.08);
            h.setScaleY(h.scaleY() + 0.08);
        }
        h.setY(h.y() - 13);
    } else if (t < 140) {
        // Ticks at 20, 40, 60, 80 and 100 ms bring the scale from 0.5 to about 0.9, so this phase
        // sets the full 1.2 directly.
        h.setScaleX(1.2);
        h.setScaleY(1.2);
    } else if (t < 840) {
        // Shrinking stops once the scale is under 1, so the last step leaves it between 0.96 and
        // 1.
        if (h.scaleX() >= 1) {
            h.setScaleX(h.scaleX() - 0.04);
            h.setScaleY(h.scaleY() - 0.04);
        }
    } else if (h.alpha() > 0) {
        // About 40 steps take alpha from 1 to 0 and lift the sprite by about 100 in all.
        h.setAlpha(h.alpha() - 0.025);
        h.setY(h.y() - 2.5);
    } else {
        stop(boom_);
        dispose();
    }
}

// Emptying the handle breaks the ownership cycle, because the listener holds this object and this
// object holds the listener. It also makes the next start build a new listener.
void stHealthChange::stop(rt::Function& animation) {
    if (!animation) return;
    if (auto* s = starling::core::Starling::current()) s->removeStageEnterFrameListener(animation);
    animation = rt::Function();
}

void stHealthChange::dispose() {
    HealthChangeTime = 0;
    if (_health) {
        while (_health->numChildren() > 0) _health->removeChildAt(0, true);
        _health->dispose();
        _health->removeFromParent();
    }
    // The last references to this object may be the animations' own.
    auto keep = weak_from_this().lock();
    stop(fadeout_);
    stop(boom_);
}

}  // namespace StructDefines
