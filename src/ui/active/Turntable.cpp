#include "ui/active/Turntable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "component/K3Panel.h"
#include "rt/Random.h"
#include "starling/core/Starling.h"

namespace ui::active {

namespace {

starling::core::Starling* stageTimers() { return starling::core::Starling::current(); }

}  // namespace

Turntable::Turntable(std::shared_ptr<component::K3Panel> pointer, int scores, rt::Function overHandler, double pivotX,
                     double pivotY)
    : m_scores(scores < 1 ? 1 : scores), m_cPointer(std::move(pointer)), m_fOverHandler(std::move(overHandler)) {
    if (m_cPointer) {
        // Moved by as much as the pivot moves, so that it stays where the layout put it.
        m_cPointer->setX(m_cPointer->x() + pivotX - m_cPointer->pivotX());
        m_cPointer->setY(m_cPointer->y() + pivotY - m_cPointer->pivotY());
        m_cPointer->setPivotX(pivotX);
        m_cPointer->setPivotY(pivotY);
    }
    m_nOffset = (360.0 / m_scores) * 0.5 * std::numbers::pi / 180;
}

Turntable::~Turntable() { removeEnterFrame(); }

void Turntable::clear() { removeEnterFrame(); }

void Turntable::startRotate(int index) {
    if (m_isRuning) return;
    m_isRuning = true;
    const double d = getRotationRadian(index);
    m_nAccelerat = SPEED_MAX * SPEED_MAX / d;
    m_nCurSpeed = 0;
    m_nLeft = d;
    removeEnterFrame();
    if (m_cPointer)
        if (auto* s = stageTimers()) s->addStageEnterFrameListener(rt::fn(this, &Turntable::onEnterFrame), 0, -1);
}

void Turntable::stopRotate() {
    removeEnterFrame();
    m_isRuning = false;
    m_nAccelerat = m_nCurSpeed = m_nLeft = 0;
    if (m_cPointer) m_cPointer->setRotation(std::fmod(m_cPointer->rotation(), 2 * std::numbers::pi));
    if (m_fOverHandler) m_fOverHandler();
}

void Turntable::onEnterFrame() {
    double speed = m_nCurSpeed, accel = m_nAccelerat;
    if (speed >= SPEED_MAX) {
        speed = 2 * SPEED_MAX - speed;
        accel = -accel;
    }
    speed += accel;
    m_nCurSpeed = speed;
    m_nAccelerat = accel;
    component::K3Panel* pointer = m_cPointer.get();
    if (speed > SPEED_MIN && pointer) {
        // The mirrored slow-down covers up to two steps more than the way: the pointer stops at
        // the drawn point and waits there for the speed to run out.
        const double step = m_nLeft <= 0 ? 0 : speed < m_nLeft ? speed : m_nLeft;
        m_nLeft -= step;
        pointer->setRotation(pointer->rotation() + step);
    } else {
        stopRotate();
    }
}

void Turntable::removeEnterFrame() {
    if (auto* s = stageTimers()) s->removeStageEnterFrameListener(rt::fn(this, &Turntable::onEnterFrame));
}

double Turntable::getRotationRadian(int index) const {
    // Sector n + m_scores lies where sector n does: a drawn index out of range turns no further.
    const int sector = ((index % m_scores) + m_scores) % m_scores;
    const int turns = CIRCLE_MIN + static_cast<int>(std::floor(rt::mathRandom() * (CIRCLE_MAX - CIRCLE_MIN)));
    const double target = (turns * 360.0 + sector * (360.0 / m_scores)) * std::numbers::pi / 180;
    const double now = m_cPointer ? std::fmod(m_cPointer->rotation(), 2 * std::numbers::pi) : 0;
    return target - m_nOffset - now;
}

}  // namespace ui::active
