/*
 * Checks item cooldowns against a fake clock moved by hand, and the display name cut from an
 * item's full name.
 */
#include "StructDefines/stItemBase.h"

#include <gtest/gtest.h>

#include <memory>

#include "rt/Clock.h"
#include "rt/FakeClock.h"

namespace {

class ItemCoolDown : public ::testing::Test {
protected:
    void SetUp() override { rt::Clock::install(clock_); }
    // The installed clock outlives the fixture, so a real one replaces the fake before other tests
    // run.
    void TearDown() override { rt::Clock::install(rt::Clock::makeReal()); }
    std::shared_ptr<rt::FakeClock> clock_ = std::make_shared<rt::FakeClock>(100000);
};

TEST_F(ItemCoolDown, TheLongerOfCallAndBaseStartsUnlessALaterOneRuns) {
    StructDefines::stItemBase base;
    base.coldtime = 5000;
    EXPECT_FALSE(base.isColdIng());
    base.SetColdTime(1000);
    EXPECT_TRUE(base.isColdIng());
    clock_->advance(4999);
    EXPECT_TRUE(base.isColdIng());
    // The end is exclusive: still cooling at 4999 ms, over at exactly 5000.
    clock_->advance(1);
    EXPECT_FALSE(base.isColdIng());

    StructDefines::stItemBase free;
    free.SetColdTime(5000);
    clock_->advance(2000);  // 3000 ms left
    free.SetColdTime(1000);
    EXPECT_EQ(free.m_nColdTime, 5000);
    clock_->advance(2500);  // 500 ms left
    // 1000 now exceeds the 500 ms left, so both length and start time are replaced.
    free.SetColdTime(1000);
    EXPECT_EQ(free.m_nColdTime, 1000);
    EXPECT_EQ(free.m_nStartTime, rt::getTimer());
}

TEST(ItemShowName, ThePartBeforeTheFirstUnderscoreOnce) {
    StructDefines::stItemBase base;
    base.name = "断岳刀_精品_1";
    EXPECT_EQ(base.showname(), "断岳刀");
    // The first showname() result is kept, so this later rename does not show.
    base.name = "other";
    EXPECT_EQ(base.showname(), "断岳刀");
    StructDefines::stItemBase plain;
    plain.name = "木剑";
    EXPECT_EQ(plain.showname(), "木剑");
}

}  // namespace
