// The test support's player tap: it presses a control only where a player could, and says why
// not otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rt/Function.h"
#include "starling/display/Quad.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/events/TouchEvent.h"
#include "support/starling/HeadlessStage.h"
#include "support/starling/Tap.h"

using namespace starling;
using testsupport::HeadlessStage;

namespace {

// Counts the touches that end on one control, so a test can tell a real press from a refused one.
// The listener keeps a plain reference to the control, which must therefore outlive it.
struct Presses : rt::Object {
    int ended = 0;
    void on(display::DisplayObject& o) {
        o.addEventListener(events::Event::TOUCH, rt::fn(this, [this, &o](rt::Event& e) {
            auto t = static_cast<events::TouchEvent&>(e).getTouch(&o, events::TouchPhase::ENDED);
            if (t) ++ended;
        }));
    }
};

// The button covers x 30 to 70 and y 30 to 60 on the 320 x 240 stage, from panel offset 20 plus
// its own 10, so its middle is (50, 45). The coordinates in the tests rest on this.
class Tap : public ::testing::Test {
protected:
    void SetUp() override {
        panel->setPosition(20, 20);
        button->setPosition(10, 10);
        button->setName("button");
        panel->addChild(button);
        stage.root()->addChild(panel);
        presses->on(*button);
    }
    HeadlessStage stage{320, 240};
    std::shared_ptr<display::Sprite> panel = std::make_shared<display::Sprite>();
    std::shared_ptr<display::Quad> button = std::make_shared<display::Quad>(40, 30);
    std::shared_ptr<Presses> presses = std::make_shared<Presses>();
};

TEST_F(Tap, PressesAVisibleControlAtItsMiddleOrAtAPointOfIt) {
    ASSERT_TRUE(testsupport::tap(stage, *button));
    EXPECT_EQ(presses->ended, 1);
    // The point is in the button's own coordinates: (39, 29) is still inside 40 x 30, while x 41
    // below is past its right edge and must not raise the count.
    ASSERT_TRUE(testsupport::tap(stage, *button, geom::Point(39, 29)));
    EXPECT_EQ(presses->ended, 2);
    EXPECT_FALSE(testsupport::tap(stage, *button, geom::Point(41, 5))) << "outside the control";
    EXPECT_EQ(presses->ended, 2);
}

TEST_F(Tap, RefusesWhatAPlayerCannotPressAndTapsNothing) {
    const auto cover = std::make_shared<display::Quad>(20, 20);
    // It expects no press since the start of the test, so the positive checks in between use
    // reachable(), which leaves the count at 0, and not tap().
    const auto expectRefused = [&](const char* why, const std::string& word) {
        const auto r = testsupport::tap(stage, *button);
        EXPECT_FALSE(r) << why;
        EXPECT_NE(std::string(r.message()).find(word), std::string::npos) << why << ": " << r.message();
        EXPECT_EQ(presses->ended, 0) << why;
    };
    button->setVisible(false);
    expectRefused("hidden itself", "hidden");
    button->setVisible(true);
    panel->setVisible(false);
    expectRefused("hidden by its panel", "ancestor");
    panel->setVisible(true);
    panel->setAlpha(0);
    expectRefused("drawn at alpha 0", "transparent");
    panel->setAlpha(1);

    // Another object over its middle takes the touch; one that takes none does not cover it.
    cover->setPosition(40, 35);
    // The cover spans x 40 to 60 and y 35 to 55, so it hides the button's middle at (50, 45) but
    // not its corners.
    stage.root()->addChild(cover);
    expectRefused("covered", "covered");
    cover->setTouchable(false);
    EXPECT_TRUE(testsupport::reachable(stage, *button));
    cover->removeFromParent();

    // Past the stage's edge: wholly, or its middle on the stage is aimed at when only partly.
    panel->setX(400);
    expectRefused("off the stage", "off the stage");
    // The button now spans x 300 to 340 and only 300 to 320 is on the stage. Its full middle, 320,
    // lies at the edge, while the visible part has its middle at 310.
    panel->setX(290);
    EXPECT_TRUE(testsupport::reachable(stage, *button)) << "the part on the stage";
    panel->removeFromParent();
    expectRefused("not on the stage", "not on the stage");
}

}  // namespace
