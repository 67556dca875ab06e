// The prize wheel's spin: a pointer panel that speeds up evenly to SPEED_MAX radians per turn,
// then slows down as it sped up, and comes to rest half a sector before the drawn sector after
// six or seven full turns (the number drawn from rt::mathRandom()). A turn is one call from the
// stage timer service; the function registered there binds the wheel weakly and goes with
// clear() or the stop.
//
// The speeds cover the way to within two steps beyond it; the pointer turns no further than the
// drawn point and rests there until the speed runs out.
//
// Rotations are radians. The display layer keeps a rotation within [-pi, pi], so the angle still
// to turn is taken from the pointer's rotation modulo 2 pi, sign kept.
#pragma once

#include <memory>

#include "rt/Function.h"
#include "rt/Object.h"

namespace component {
class K3Panel;
}

namespace ui::active {

class Turntable : public rt::Object {
public:
    static constexpr int CIRCLE_MIN = 6;
    static constexpr int CIRCLE_MAX = 8;
    static constexpr double SPEED_MAX = 0.8;
    static constexpr double SPEED_MIN = 0;

    // The pointer turns about (pivotX, pivotY) without moving; overHandler runs at every stop.
    Turntable(std::shared_ptr<component::K3Panel> pointer, int scores, rt::Function overHandler, double pivotX,
              double pivotY);
    ~Turntable() override;

    void clear();
    // Spins onto sector index; ignored while a spin runs.
    void startRotate(int index);
    void stopRotate();
    bool isRuning() const { return m_isRuning; }
    void onEnterFrame();
    void removeEnterFrame();
    // The angle still to turn to rest on sector index.
    double getRotationRadian(int index) const;

    int m_scores = 1;
    bool m_isRuning = false;
    std::shared_ptr<component::K3Panel> m_cPointer;
    rt::Function m_fOverHandler;
    double m_nOffset = 0;
    double m_nAccelerat = 0;
    double m_nCurSpeed = 0;
    double m_nLeft = 0;  // the way still to turn
};

}  // namespace ui::active
