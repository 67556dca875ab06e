// The on-screen stick for walking and running: a round base (the component's background) with
// a knob child. A touch that begins on it moves the whole stick under the finger; dragging
// moves the knob, held inside the circle of radius r = width / 2, and turns its offset from the
// centre into one of eight directions (0 up, clockwise to 7 up-left) and a step: 0 below r / 5,
// 1 below r / 2, else 2. Releasing puts the stick back where setPosition last placed it and
// resets the direction to -1 and the step to 0. Callers read Direction and Step; no events.
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

#include "component/K3Component.h"
#include "starling/geom/Rectangle.h"

namespace component {

class K3JoyStick : public K3Component {
public:
    K3JoyStick();

    void setJoyBtnImage(std::string_view image, std::string_view star);
    // The home position, and the stick placed there.
    void setPosition(int _x, int _y) override;
    // Until the next touch event, which takes width / 2 again.
    void setRadius(int r) { m_nRadius = r; }
    // A hit area relative to the point (r, r); none: the usual hit test.
    void setHitRect(const std::optional<starling::geom::Rectangle>& r) { mHitRect = r; }
    std::shared_ptr<starling::display::DisplayObject> hitTest(const starling::geom::Point& localPoint) override;

    int Direction() const { return m_Dir; }
    int Step() const { return m_Step; }
    // 0 idle, 1 hovered, 2 dragging.
    int getJoyStickmState() const { return mState; }
    const std::shared_ptr<K3Component>& knob() const { return m_JoyBtn; }

    void addtexture() override;
    void clone(const std::shared_ptr<K3Component>& tpl) override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3JoyStick>(); }

    // The heading of an angle (radians, 0 right, clockwise with y downward); on a bound, the
    // sector below it; none for an angle in no sector (not a number).
    static std::optional<int> directionOf(double angle);

protected:
    void onTouch(rt::Event& event) override;
    bool isOwnPart(const K3Component& child) const override { return &child == m_JoyBtn.get(); }

private:
    void update(double angle, double distance);

    int mState = 0;
    int m_nRadius = 1;
    int m_oldX = 0;
    int m_oldY = 0;
    int m_Dir = -1;
    int m_Step = 0;
    std::shared_ptr<K3Component> m_JoyBtn;
    std::optional<starling::geom::Rectangle> mHitRect;
    double m_nowJoyX = NAN;
    double m_nowJoyY = NAN;
};

}  // namespace component
