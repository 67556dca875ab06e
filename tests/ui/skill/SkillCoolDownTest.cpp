// The cool-down of one skill on the fake clock: a shorter cool-down never cuts a running one
// short, a longer one replaces it, and the lock holds a skill that has cooled down until a new
// cool-down or the unlock releases it.
#include <gtest/gtest.h>

#include <memory>

#include "rt/FakeClock.h"
#include "rt/FrameDriver.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace {

using ui::skill::StructDef::stSkillLvl;

// The first time, from `from`, at which the skill no longer cools (stepping 1 ms).
int64_t cooledAt(rt::FakeClock& clock, const stSkillLvl& s, int64_t from) {
    clock.set(from);
    while (s.isColdIng()) clock.advance(1);
    return clock.peek();
}

TEST(SkillCoolDown, AShorterCoolDownKeepsTheRunningOneALongerOneReplacesIt) {
    struct Case {
        int second;
        int64_t endsAt;  // after the start t
    };
    for (const Case c : {Case{1000, 3000}, Case{5000, 5500}, Case{2500, 3000}, Case{2501, 3001}}) {
        SCOPED_TRACE(c.second);
        for (int64_t t : {int64_t{10000}, rt::FakeClock::kNearWrap}) {  // also across the wrap
            rt::FrameDriver driver(std::make_shared<rt::FakeClock>(t));
            stSkillLvl s;
            EXPECT_FALSE(s.isColdIng());
            s.SetColdTime(3000);
            driver.clock().advance(500);
            s.SetColdTime(c.second);
            EXPECT_EQ(cooledAt(driver.clock(), s, t + 1) - t, c.endsAt);
        }
    }
}

TEST(SkillCoolDown, TheLockHoldsACooledSkillUntilANewCoolDownOrTheUnlock) {
    rt::FrameDriver driver(std::make_shared<rt::FakeClock>(20000));
    stSkillLvl s;
    s.SetColdTime(3000);
    driver.clock().advance(1000);
    s.SetColdLock();  // still cooling: no lock
    EXPECT_FALSE(s.m_boColdlock);
    s.SetColdUnLock();
    driver.clock().advance(2000);
    EXPECT_FALSE(s.isColdIng());

    s.SetColdLock();
    EXPECT_TRUE(s.m_boColdlock);
    driver.clock().advance(60000);
    EXPECT_TRUE(s.isColdIng());
    s.SetColdTime(1000);  // releases the lock and cools again
    EXPECT_FALSE(s.m_boColdlock);
    EXPECT_TRUE(s.isColdIng());
    driver.clock().advance(1000);
    EXPECT_FALSE(s.isColdIng());

    s.SetColdLock();
    EXPECT_TRUE(s.isColdIng());
    s.SetColdUnLock();  // the timed cool-down has run out: the lock goes
    EXPECT_FALSE(s.m_boColdlock);
    EXPECT_FALSE(s.isColdIng());
}

}  // namespace
