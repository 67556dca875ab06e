// The count-down on the 64-bit clock: the same seconds left whether it starts at 0 or just before
// getTimer() wraps, the saturating left count, and its tick on the stage timer service.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "rt/Clock.h"
#include "rt/FakeClock.h"
#include "rt/FrameDriver.h"
#include "rt/Function.h"
#include "starling/utils/Countdown.h"
#include "starling/utils/StageTimer.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"

namespace {

using starling::utils::Countdown;

// 10 s before getTimer() turns negative.
constexpr int64_t kBeforeWrap = rt::FakeClock::kNearWrap - 9000;

TEST(Countdown, LeftIsTheSameAcrossTheClockWrap) {
    const struct {
        int64_t afterMs;
        int64_t left;
    } steps[] = {{0, 600}, {999, 600}, {1000, 599}, {9999, 591}, {10000, 590}, {12000, 588}, {600000, 0}, {700000, -100}};
    // The second start puts the step at 9999 ms on the last millisecond before the wrap and the
    // one at 10000 ms on the wrap itself, so a count taken from a 32-bit time would break between
    // 591 and 590.
    for (const int64_t start : {int64_t{0}, kBeforeWrap}) {
        rt::FrameDriver driver(std::make_shared<rt::FakeClock>(start));
        Countdown c;
        EXPECT_FALSE(c.running());
        EXPECT_EQ(0, c.left());
        c.start(600);
        for (const auto& s : steps) {
            driver.clock().set(start + s.afterMs);
            EXPECT_EQ(s.left, c.left()) << "start " << start << " +" << s.afterMs;
            // Only whole seconds count: 999 ms is still 0 elapsed with 600 left, and 9999 ms is 9
            // elapsed with 591 left.
            EXPECT_EQ(s.afterMs / 1000, c.elapsedSeconds());
        }
        // The last step left the count at -100; stopping gives 0, not the last value.
        c.stop();
        EXPECT_EQ(0, c.left());
    }
}

TEST(Countdown, HugeAndNegativeStartsSaturate) {
    rt::FrameDriver driver(std::make_shared<rt::FakeClock>(kBeforeWrap));
    Countdown c;
    c.start(INT64_MIN);
    driver.clock().advance(5000);
    // Five seconds off the smallest value would overflow, so the count stays at the minimum.
    EXPECT_EQ(INT64_MIN, c.left());
    // Starting again without a stop measures from the present time, so the 5 s already gone are
    // not taken off.
    c.start(INT64_MAX);
    EXPECT_EQ(INT64_MAX, c.left());
    driver.clock().advance(5000);
    EXPECT_EQ(INT64_MAX - 5, c.left());
}

TEST(Countdown, TicksOnTheStageTimerUntilStopped) {
    testsupport::TempDir dir;
    dir.installRoots();
    testsupport::HeadlessStage stage;
    starling::utils::StageTimer::install(stage.starling());
    struct Owner : rt::Object {
        std::vector<int64_t> left;
        Countdown c;
        void onTick() { left.push_back(c.left()); }
    };
    auto owner = std::make_shared<Owner>();
    owner->c.start(3);
    owner->c.tickEachSecond(rt::fn(owner.get(), &Owner::onTick));
    EXPECT_TRUE(owner->c.ticking());
    // Ticks fall at 1, 2 and 3 s and each records what is left of 3; the extra 0.25 s is too short
    // for a fourth.
    stage.frames(130, 25);  // 3.25 s
    EXPECT_EQ((std::vector<int64_t>{2, 1, 0}), owner->left);
    owner->c.stop();
    EXPECT_FALSE(owner->c.ticking());
    stage.frames(100, 25);
    EXPECT_EQ(3u, owner->left.size());
    // A tick each frame; a second call replaces the first.
    owner->c.start(10);
    owner->c.tickEachSecond(rt::fn(owner.get(), &Owner::onTick));
    owner->c.tickEachFrame(rt::fn(owner.get(), &Owner::onTick));
    stage.frames(10, 16);
    // Three entries remain from the first run and five are new; within these 160 ms a one-second
    // tick would have added none.
    EXPECT_EQ(8u, owner->left.size());
}

}  // namespace
