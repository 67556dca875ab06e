// Floating numbers on the fake clock: the fade-out's and the burst's timelines, their end, and
// disposing early.
#include <gtest/gtest.h>

#include <memory>

#include "StructDefines/stHealthChange.h"
#include "rt/Clock.h"
#include "starling/display/Quad.h"
#include "starling/display/Sprite.h"
#include "starling/utils/StageTimer.h"
#include "support/starling/HeadlessStage.h"

namespace {

using StructDefines::stHealthChange;

class HealthChange : public ::testing::Test {
protected:
    // A number sprite of two quads, 57.6 wide, on the stage.
    std::shared_ptr<starling::display::Sprite> number() {
        auto sp = std::make_shared<starling::display::Sprite>();
        sp->addChild(std::make_shared<starling::display::Quad>(30, 20));
        // The fractional width makes the total 30 + 27.6 = 57.6, which shows whether a measured
        // width is rounded or cut.
        auto second = std::make_shared<starling::display::Quad>(27.6, 20);
        second->setX(30);
        sp->addChild(second);
        stage.root()->addChild(sp);
        return sp;
    }
    // Runs frames of 10 ms (the service sees every second one) until the clock reaches t.
    void until(int t) {
        while (rt::getTimer() < t) stage.frame(10);
    }

    // Must stay declared before timer, whose initializer calls stage.starling(): members are built
    // in order of declaration.
    testsupport::HeadlessStage stage;
    std::shared_ptr<starling::utils::StageTimer> timer = starling::utils::StageTimer::install(stage.starling());
};

TEST_F(HealthChange, HandingOverMeasuresAtScaleOne) {
    auto h = std::make_shared<stHealthChange>();
    EXPECT_EQ(h->getWight(), 0);
    auto sp = number();
    sp->setScale(1.2);
    h->setHealth(sp);
    EXPECT_EQ(sp->scaleX(), 1);
    // 57.6 is cut to 57. Measured before the scale went back to 1 it would have been 57.6 * 1.2 =
    // 69.12.
    EXPECT_EQ(h->getWight(), 57);
    h->startboom();
    EXPECT_EQ(sp->scaleX(), 1.2);
    EXPECT_EQ(h->getWight(), 57) << "startboom only enlarges";
}

TEST_F(HealthChange, TheFadeOutEndsTwoHundredMillisecondsAfterItStarts) {
    // One frame brings the clock to exactly 1000, so the times below can be written as absolute
    // values.
    stage.frame(1000 - rt::getTimer());
    auto h = std::make_shared<stHealthChange>();
    auto sp = number();
    h->setHealth(sp);
    h->settime(99);
    sp->setAlpha(0.3);
    h->startfadeout();
    EXPECT_EQ(sp->alpha(), 1);
    until(1100);
    // Half of the 200 ms has passed, so alpha is near 0.5. A delay of 20 ms is a tenth of the
    // fade, hence the tolerance of 0.1.
    EXPECT_NEAR(sp->alpha(), 0.5, 0.1);  // as of the last call, at most 20 ms back
    until(1190);
    EXPECT_FALSE(sp->isDisposed());
    until(1240);
    EXPECT_TRUE(sp->isDisposed());
    EXPECT_EQ(sp->parent(), nullptr);
    EXPECT_EQ(h->HealthChangeTime, 0u);
    EXPECT_EQ(timer->size(), 0u);
}

TEST_F(HealthChange, TheBurstGrowsHoldsShrinksThenRisesAndFades) {
    auto sp = number();
    sp->setY(300);
    std::weak_ptr<stHealthChange> weak;
    {
        auto h = std::make_shared<stHealthChange>();
        h->setHealth(sp);
        h->statspBoom();
        // The block drops the test's only strong reference, so the weak one stays valid only while
        // the timer's callback holds the object.
        weak = h;
    }
    ASSERT_FALSE(weak.expired()) << "the running animation keeps it";
    // Set by statspBoom itself, before any frame has run.
    EXPECT_EQ(sp->scaleX(), 0.5);
    const int start = rt::getTimer();
    until(start + 100);
    EXPECT_GT(sp->scaleX(), 0.5);
    // More than three steps of 13 px must have passed, which puts y below 261.
    EXPECT_LT(sp->y(), 300 - 13 * 3) << "it jumps 13 px a step while growing";
    until(start + 125);
    EXPECT_EQ(sp->scaleX(), 1.2);
    until(start + 839);
    EXPECT_LT(sp->scaleX(), 1);
    const double y = sp->y();
    until(start + 900);
    EXPECT_LT(sp->alpha(), 1);
    EXPECT_LT(sp->y(), y);
    until(start + 2000);
    // The test's own pointer keeps the sprite object alive, so it can still be asked after its
    // disposal.
    EXPECT_TRUE(sp->isDisposed());
    EXPECT_TRUE(weak.expired()) << "and lets go at its end";
}

TEST_F(HealthChange, DisposingStopsEitherAnimation) {
    auto h = std::make_shared<stHealthChange>();
    h->dispose();  // never had a sprite
    EXPECT_EQ(h->HealthChangeTime, 0u);

    auto sp = number();
    h->setHealth(sp);
    h->statspBoom();
    h->startfadeout();
    // Both animations run side by side, each with its own entry in the timer, and dispose has to
    // remove both.
    EXPECT_EQ(timer->size(), 2u);
    h->dispose();
    EXPECT_TRUE(sp->isDisposed());
    EXPECT_EQ(timer->size(), 0u);
    // Further frames show that nothing still scheduled touches the disposed sprite.
    stage.frames(10);
}

}  // namespace
