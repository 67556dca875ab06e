/*
 * Turns touches on a bar into the place of a knob and a ratio. A press or drag goes through
 * placeKnob, which derives the ratio from the knob's place, while setRatio goes the other way and
 * derives the place from the ratio. Both measure against travel(), so the style and the sizes of
 * bar and knob must be settled first. Drag state lives in mState and in the wanted knob place for
 * each axis.
 */
#include "component/K3SliderBar.h"

#include <algorithm>

#include "starling/display/Stage.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"

namespace component {

namespace {
using starling::events::Event;
using starling::events::TouchPhase;
}  // namespace

K3SliderBar::K3SliderBar() : m_slider(std::make_shared<K3Button>(nullptr, "", "atlas")) {
    addChild(m_slider);
    // The slider's own handler, also when somebody listens to "triggered".
    Sprite::addEventListener(Event::TOUCH, touchHandler());
}

double K3SliderBar::travel() const {
    if (mStyle == K3SLIDERBAR_TYPE_VERTICAL) return height() - m_slider->height();
    return width() - m_slider->width();
}

void K3SliderBar::placeKnob(double v) {
    const double L = travel();
    // The test for L <= 0 comes first because std::clamp needs its upper bound not below its lower
    // one, and it also keeps the division below from a zero divisor.
    const double at = L <= 0 ? 0 : std::clamp(v, 0.0, L);
    if (mStyle == K3SLIDERBAR_TYPE_VERTICAL) m_slider->setY(at);
    else m_slider->setX(at);
    m_fRatio = L <= 0 ? 0 : at / L;
}

void K3SliderBar::setRatio(double fratio) {
    // The ratio is kept even when there is no travel and the knob goes to 0, unlike in placeKnob.
    m_fRatio = std::clamp(fratio, 0.0, 1.0);
    if (mStyle != K3SLIDERBAR_TYPE_HORIZONTAL && mStyle != K3SLIDERBAR_TYPE_VERTICAL) return;
    const double L = std::max(0.0, travel());
    if (mStyle == K3SLIDERBAR_TYPE_VERTICAL) m_slider->setY(m_fRatio * L);
    else m_slider->setX(m_fRatio * L);
}

void K3SliderBar::clone(const std::shared_ptr<K3Component>& tpl) {
    K3Component::clone(tpl);
    auto s = std::dynamic_pointer_cast<K3SliderBar>(tpl);
    if (!s) return;
    mStyle = s->mStyle;
    m_slider->clone(s->m_slider);
    // Comes last because the travel depends on the style and on the size of the cloned knob.
    setRatio(s->m_fRatio);
}

void K3SliderBar::setSliderBgImage(std::string_view url, std::string_view star) { m_slider->setBgImage(url, star); }

void K3SliderBar::onTouch(rt::Event& event) {
    if (isDisposed()) return;
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&event);
    if (!te) return;
    auto touch = te->getTouch(this);
    if (!touch) {
        mState = 0;
        return;
    }
    const bool horizontal = mStyle == K3SLIDERBAR_TYPE_HORIZONTAL;
    const bool vertical = mStyle == K3SLIDERBAR_TYPE_VERTICAL;
    const std::string& phase = touch->phase();
    if (phase == TouchPhase::HOVER) {
        mState = 1;
    } else if (phase == TouchPhase::BEGAN && mState != 2) {
        mState = 2;
        // Bounds in stage coordinates match the touch's global ones. With the bar at x = 100, 200
        // wide, and a knob 20 wide, a press at 210 gives 210 - 100 - 10 = 100 of a travel of 180,
        // a ratio of about 0.56.
        const auto b = getBounds(stage());
        const double L = std::max(0.0, travel());
        if (horizontal) {
            m_nowbtnX = std::min(L, std::max(0.0, touch->globalX() - b.x - m_slider->width() * 0.5));
            placeKnob(m_nowbtnX);
        } else if (vertical) {
            m_nowbtnY = std::min(L, std::max(0.0, touch->globalY() - b.y - m_slider->height() * 0.5));
            placeKnob(m_nowbtnY);
        }
        dispatchEventWith(Event::TRIGGERED);
    } else if (phase == TouchPhase::MOVED && mState == 2) {
        const auto m = touch->getMovement(parent());
        if (horizontal) {
            // The wanted place is summed without a clamp; only the knob is clamped. With travel
            // 180, a step of +30 from 170 wants 200 and shows 180; going back 10 wants 190 and the
            // knob still waits, and 15 more brings it to 175.
            m_nowbtnX += m.x;
            placeKnob(m_nowbtnX);
        } else if (vertical) {
            m_nowbtnY += m.y;
            placeKnob(m_nowbtnY);
        }
        dispatchEventWith(Event::TRIGGERED);
    } else if (phase == TouchPhase::ENDED && mState == 2) {
        mState = 0;
    }
}

}  // namespace component
