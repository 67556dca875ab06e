/*
 * Turns a drag into one of eight directions (m_Dir) and a step from 0 to 2 (m_Step). onTouch moves
 * the stick under the finger, keeps its button within a circle and passes angle and distance to
 * update, which sorts them with directionOf. mState links the calls: 0 is idle, 1 hovered and 2
 * dragged. On release the stick returns to the place last given to setPosition.
 */
#include "component/K3JoyStick.h"

#include <numbers>

#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"

namespace component {

namespace {

using starling::events::Event;
using starling::events::TouchPhase;

// The upper bounds of the sectors 1 to 7; below the first or above the last is up (0).
constexpr double kBounds[] = {-1.1780972450961724, -0.39269908169872414, 0.39269908169872414, 1.1780972450961724,
                              1.9634954084936207,  2.748893571891069,    3.5342917352885173,  4.319689898685965};
// The angle the release passes: no direction.
constexpr double kNoAngle = -2;

}  // namespace

K3JoyStick::K3JoyStick() : m_JoyBtn(std::make_shared<K3Component>()) {
    addChild(m_JoyBtn);
    m_JoyBtn->setLocation(9);
    // The stick's own handler, also when somebody listens to "triggered".
    Sprite::addEventListener(Event::TOUCH, touchHandler());
}

void K3JoyStick::setJoyBtnImage(std::string_view image, std::string_view star) { m_JoyBtn->setBgImage(image, star, true); }

// Also records the resting place. The touch handler calls the base method instead, so a drag does
// not overwrite it.
void K3JoyStick::setPosition(int _x, int _y) {
    m_oldX = _x;
    m_oldY = _y;
    K3Component::setPosition(_x, _y);
}

std::shared_ptr<starling::display::DisplayObject> K3JoyStick::hitTest(const starling::geom::Point& p) {
    // mHitRect is measured from the point (m_nRadius, m_nRadius): with a radius of 60, a touch at
    // (60, 60) is tested as (0, 0). Outside it, or without one, the base test decides.
    if (mHitRect && mHitRect->contains(p.x - m_nRadius, p.y - m_nRadius) && visible() && touchable() && !isDisposed())
        return self();
    return K3Component::hitTest(p);
}

void K3JoyStick::addtexture() {
    K3Component::addtexture();
    if (isDisposed()) return;
    m_JoyBtn->setX((width() - m_JoyBtn->width()) * 0.5);
    m_JoyBtn->setY((height() - m_JoyBtn->height()) * 0.5);
}

void K3JoyStick::clone(const std::shared_ptr<K3Component>& tpl) {
    K3Component::clone(tpl);
    auto j = std::dynamic_pointer_cast<K3JoyStick>(tpl);
    if (!j) return;
    m_nRadius = j->m_nRadius;
    mHitRect = j->mHitRect;
    m_JoyBtn->clone(j->m_JoyBtn);
    m_JoyBtn->setLocation(9);
    // Centres the button again, since the cloned one may differ in size.
    addtexture();
}

// Angles run clockwise from right, as y points down: 2 is right, 4 down, 6 left. Straight left is
// 3.14, between 2.75 and 3.53, so 6. Up lies at both ends of the range, hence the fallback to 0.
// NaN, from a button exactly in the centre, gives no direction.
std::optional<int> K3JoyStick::directionOf(double a) {
    if (std::isnan(a)) return std::nullopt;
    for (int d = 1; d <= 7; ++d)
        if (a > kBounds[d - 1] && a <= kBounds[d]) return d;
    return 0;
}

// During a drag, an angle without a direction leaves m_Dir as it was. With a radius of 60 the step
// is 0 below 12, 1 below 30 and 2 from there on. In the hovered state nothing changes.
void K3JoyStick::update(double angle, double distance) {
    if (mState == 2) {
        if (angle != kNoAngle)
            if (auto d = directionOf(angle)) m_Dir = *d;
        const double r = m_nRadius;
        m_Step = distance < r / 5 ? 0 : distance < r * 0.5 ? 1 : 2;
    } else if (mState == 0) {
        m_Dir = -1;
        m_Step = 0;
    }
}

void K3JoyStick::onTouch(rt::Event& event) {
    if (isDisposed()) return;
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&event);
    if (!te) return;
    m_nRadius = rt::Value(width() * 0.5).toInt();
    auto touch = te->getTouch(this);
    if (!touch) {
        mState = 0;
        m_JoyBtn->setShowBgType(0);
        return;
    }
    const std::string& phase = touch->phase();
    const double W = width(), H = height();
    if (phase == TouchPhase::HOVER) {
        mState = 1;
        m_JoyBtn->setShowBgType(2);
    } else if (phase == TouchPhase::BEGAN && mState != 2) {
        starling::geom::Point p(touch->globalX(), touch->globalY());
        if (parent()) p = parent()->globalToLocal(p);
        // Centres the stick on the finger: a touch at (300, 200) in the parent puts a stick of 120
        // by 120 at (240, 140).
        K3Component::setPosition(int(std::trunc(p.x - W * 0.5)), int(std::trunc(p.y - H * 0.5)));
        mState = 2;
        m_nowJoyX = m_JoyBtn->x();
        m_nowJoyY = m_JoyBtn->y();
    } else if (phase == TouchPhase::MOVED && mState == 2) {
        const auto m = touch->getMovement(parent());
        // The position is summed without the limit of the circle, so the button meets the finger
        // again when it comes back inside.
        m_nowJoyX += m.x;
        m_nowJoyY += m.y;
        const double w = m_JoyBtn->width(), h = m_JoyBtn->height();
        const double dx = m_nowJoyX + w * 0.5 - W * 0.5;
        const double dy = m_nowJoyY + h * 0.5 - H * 0.5;
        // atan covers only the right half, so pi is added on the left; the result lies between
        // -pi/2 and 3pi/2 and cannot equal kNoAngle.
        const double a = std::atan(dy / dx) + (dx < 0 ? std::numbers::pi : 0);
        const double r = m_nRadius;
        double d;
        if (dx * dx + dy * dy <= r * r) {
            m_JoyBtn->setX(m_nowJoyX);
            m_JoyBtn->setY(m_nowJoyY);
            d = std::sqrt(dx * dx + dy * dy);
        } else {
            // Beyond the circle the button stops on its edge. With r = 60, dx = 80 and dy = 60,
            // the angle is 0.64 and the offset becomes (48, 36), which gives direction 3 and step
            // 2.
            m_JoyBtn->setX(r * std::cos(a) - w * 0.5 + W * 0.5);
            m_JoyBtn->setY(r * std::sin(a) - h * 0.5 + H * 0.5);
            d = r;
        }
        update(a, d);
    } else if (phase == TouchPhase::ENDED && mState == 2) {
        // Must be 0 before update runs, as that is the state in which it resets m_Dir to -1 and
        // m_Step to 0.
        mState = 0;
        K3Component::setPosition(m_oldX, m_oldY);
        m_JoyBtn->setShowBgType(0);
        m_JoyBtn->setLocation(9);
        update(kNoAngle, 0);
    }
}

}  // namespace component
