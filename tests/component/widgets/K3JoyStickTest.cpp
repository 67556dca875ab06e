// The joystick: the stick follows the press, the knob's offset gives direction and step, the
// release goes home.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "component/K3JoyStick.h"
#include "component/widgets/WidgetFixture.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"

namespace {

using component::K3JoyStick;
using uitest::Widgets;

// A 200 x 200 stick (r = 100) at home (100, 50), centre (200, 150); the knob is 60 x 60.
class Joy : public Widgets {
protected:
    void SetUp() override {
        Widgets::SetUp();
        stick = std::make_shared<K3JoyStick>();
        stick->setAtlas("ui_widgets");
        // In the layout builder's order: the knob's image, the size, the base's image.
        stick->setJoyBtnImage("joystick", "1,21");
        stick->setSize(200, 200);
        stick->setBgImage("joybase");
        root()->addChild(stick);
        stick->setPosition(100, 50);
    }
    std::shared_ptr<K3JoyStick> stick;
};

TEST_F(Joy, OffsetsGiveStepsAndTheKnobStaysOnTheCircle) {
    ASSERT_EQ(stick->width(), 200);
    ASSERT_EQ(stick->knob()->width(), 60);
    EXPECT_EQ(stick->knob()->x(), 70);
    finger.press(200, 150);
    EXPECT_EQ(stick->getJoyStickmState(), 2);
    const struct {
        double offset;
        int step;
    } cases[] = {{15, 0}, {30, 1}, {50, 2}, {130, 2}};
    for (const auto& c : cases) {
        finger.move(200 + c.offset, 150);
        EXPECT_EQ(stick->Step(), c.step) << c.offset;
        EXPECT_EQ(stick->Direction(), 2) << c.offset;
    }
    EXPECT_DOUBLE_EQ(stick->knob()->x(), 100 - 30 + 100);  // on the circle, not at 130
    EXPECT_DOUBLE_EQ(stick->knob()->y(), 70);
}

TEST_F(Joy, HeadingsOfTheEightSectors) {
    finger.press(200, 150);
    const struct {
        double dx, dy;
        int dir;
    } cases[] = {{0, -60, 0}, {60, -60, 1}, {60, 0, 2}, {60, 60, 3}, {0, 60, 4}, {-60, 60, 5}, {-60, 0, 6}, {-60, -60, 7}};
    for (const auto& c : cases) {
        finger.move(200 + c.dx, 150 + c.dy);
        EXPECT_EQ(stick->Direction(), c.dir) << c.dx << "," << c.dy;
    }
    // Back to the centre: the heading stays, the step is 0.
    finger.move(200, 150);
    EXPECT_EQ(stick->Direction(), 7);
    EXPECT_EQ(stick->Step(), 0);
    // On a bound the sector below it.
    EXPECT_EQ(K3JoyStick::directionOf(std::numbers::pi / 8), 2);
    EXPECT_EQ(K3JoyStick::directionOf(-3 * std::numbers::pi / 8), 0);
    EXPECT_EQ(K3JoyStick::directionOf(NAN), std::nullopt);
}

TEST_F(Joy, TheStickFollowsThePressAndGoesHomeOnRelease) {
    finger.press(150, 120);
    EXPECT_EQ(stick->x(), 50);
    EXPECT_EQ(stick->y(), 20);
    finger.move(150, 60);
    EXPECT_EQ(stick->Direction(), 0);
    // A second press while dragging changes nothing.
    testsupport::Finger other(stage, 2);
    other.press(100, 100);
    EXPECT_EQ(stick->x(), 50);
    EXPECT_EQ(stick->Direction(), 0);
    finger.release(150, 60);
    EXPECT_EQ(stick->x(), 100);
    EXPECT_EQ(stick->y(), 50);
    EXPECT_EQ(stick->Direction(), -1);
    EXPECT_EQ(stick->Step(), 0);
    EXPECT_EQ(stick->knob()->x(), 70);
    EXPECT_EQ(stick->getJoyStickmState(), 0);
}

TEST_F(Joy, ATouchEventWithoutATouchOfTheStickIdlesItAndKeepsDirectionAndStep) {
    // A hover that leaves: the stick hears of it with no touch of its own.
    finger.hover(200, 150);
    EXPECT_EQ(stick->getJoyStickmState(), 1);
    finger.hover(20, 20);
    EXPECT_EQ(stick->getJoyStickmState(), 0);

    finger.press(200, 150);
    finger.move(260, 150);
    ASSERT_EQ(stick->Direction(), 2);
    ASSERT_EQ(stick->Step(), 2);
    // An event that carries only another object's touch.
    auto other = std::make_shared<starling::display::Sprite>();
    root()->addChild(other);
    auto t = std::make_shared<starling::events::Touch>(7);
    t->setTarget(other);
    t->setPhase(starling::events::TouchPhase::BEGAN);
    stick->dispatchEvent(std::make_shared<starling::events::TouchEvent>(starling::events::Event::TOUCH,
                                                                        std::vector{t}));
    EXPECT_EQ(stick->getJoyStickmState(), 0);
    EXPECT_EQ(stick->Direction(), 2);
    EXPECT_EQ(stick->Step(), 2);
    // No longer dragging: a further move of the finger steers nothing.
    finger.move(200, 90);
    EXPECT_EQ(stick->Direction(), 2);
    EXPECT_EQ(stick->Step(), 2);
}

TEST_F(Joy, AHitRectAroundTheCentreTakesTouchesBeyondTheStick) {
    stick->setRadius(100);
    EXPECT_EQ(stick->hitTest({-20, 100}), nullptr);
    stick->setHitRect(starling::geom::Rectangle(-150, -150, 300, 300));
    EXPECT_EQ(stick->hitTest({-20, 100}), stick);
    EXPECT_EQ(stick->hitTest({-60, 100}), nullptr);
    finger.press(85, 150);  // 15 left of the stick
    EXPECT_EQ(stick->getJoyStickmState(), 2);
    EXPECT_EQ(stick->x(), -15);
}

}  // namespace
