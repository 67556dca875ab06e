/*
 * Checks dates, timers, clock readings and random numbers against time that the test controls. A
 * FrameDriver holds a FakeClock, turn() moves it forward and runs due timers, and rt::Date,
 * getTimer and wallClockMs then read the moved time. Exact values can therefore be expected
 * without waiting. One test installs the real clock instead and can only check order and a lower
 * bound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "rt/Clock.h"
#include "rt/Date.h"
#include "rt/FakeClock.h"
#include "rt/FrameDriver.h"
#include "rt/Random.h"
#include "rt/TimerQueue.h"

namespace {

// A new driver is built for each test, so each one starts from its own driver rather than one that
// an earlier test has turned.
class ClockTest : public ::testing::Test {
protected:
    rt::FrameDriver driver;  // installs a FakeClock in UTC+8
};

// Months count from 0, so January is 0 and December 11, while dates count from 1.
struct YMD {
    int year, month, date, hours;
};

TEST_F(ClockTest, DateFieldsNormaliseIntoTheNextUnit) {
    struct Case {
        double y, m, d, h;
        YMD expected;
    };
    // Out-of-range fields carry in both directions: month 25 of 2024 is two years and one month
    // on, February 2026, and hour -1 of 1 January is 23:00 on 31 December.
    const Case cases[] = {
        {2023, 12, 1, 0, {2024, 0, 1, 0}},    // month 12: January of the next year
        {2024, 1, 30, 0, {2024, 2, 1, 0}},    // 30 February of a leap year
        {2023, 1, 29, 0, {2023, 2, 1, 0}},
        {2024, 0, 0, 0, {2023, 11, 31, 0}},   // day 0: last day of the month before
        {2024, -1, 15, 0, {2023, 11, 15, 0}},
        {2024, 0, 31, 24, {2024, 1, 1, 0}},   // hour 24 rolls into the next day
        {2024, 0, 1, -1, {2023, 11, 31, 23}},
        {2024, 25, 1, 0, {2026, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        rt::Date d(c.y, c.m, c.d, c.h);
        YMD got{d.fullYear(), d.month(), d.date(), d.hours()};
        EXPECT_EQ(got.year, c.expected.year) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(got.month, c.expected.month) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(got.date, c.expected.date) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(got.hours, c.expected.hours) << c.y << "/" << c.m << "/" << c.d;
    }
}

TEST_F(ClockTest, LocalFieldsAreInTheConfiguredZone) {
    rt::Date epoch(0.0);
    EXPECT_EQ(epoch.fullYear(), 1970);
    EXPECT_EQ(epoch.hours(), 8);
    EXPECT_EQ(epoch.hoursUTC(), 0);
    EXPECT_EQ(epoch.day(), 4);  // a Thursday
    // Minutes from local time to UTC, so a zone ahead of UTC gives a negative number: 8 hours
    // ahead is -480.
    EXPECT_EQ(epoch.getTimezoneOffset(), -480);
    EXPECT_EQ(epoch.toString(), "Thu Jan 1 08:00:00 GMT+0800 1970");

    // Local midnight of 1 January 2024 is 16:00 UTC the day before.
    rt::Date midnight(2024, 0, 1);
    EXPECT_EQ(midnight.getTime(), 1704067200000.0 - 8 * 3600000.0);
    EXPECT_EQ(midnight.dateUTC(), 31);
    EXPECT_EQ(midnight.day(), 1);  // Monday
    EXPECT_EQ(midnight.dayUTC(), 0);

    // Just before local midnight, the local date is still the 31st.
    rt::Date late(1704067200000.0 - 8 * 3600000.0 - 1);
    EXPECT_EQ(late.date(), 31);
    EXPECT_EQ(late.milliseconds(), 999);

    // Now comes from the clock.
    driver.clock().setWall(1704067200000.0);
    EXPECT_EQ(rt::Date().hours(), 8);
    driver.turn(3600000);
    EXPECT_EQ(rt::Date().hours(), 9);

    // The clock takes minutes ahead of UTC, the opposite sign to getTimezoneOffset. The date made
    // earlier prints in the new zone, since its local fields are worked out when asked for.
    driver.clock().setTimeZoneOffset(-330);
    EXPECT_EQ(epoch.toString(), "Wed Dec 31 18:30:00 GMT-0530 1969");
}

TEST_F(ClockTest, SettersNormaliseAndInvalidDatesAreHarmless) {
    rt::Date d(2024, 0, 31, 12, 30);
    d.setMonth(1);  // 31 February is 2 March in 2024
    EXPECT_EQ(d.month(), 2);
    EXPECT_EQ(d.date(), 2);
    d.setHours(0, 0, 0, 0);
    EXPECT_EQ(d.getTime(), rt::Date(2024, 2, 2).getTime());
    // Day 0 of March steps back to the last day of February, the 29th in 2024.
    d.setDate(0);
    EXPECT_EQ(d.date(), 29);

    rt::Date bad(std::nan(""));
    EXPECT_FALSE(bad.valid());
    EXPECT_EQ(bad.toString(), "Invalid Date");
    // Fields of an invalid date read as 0, so callers must ask valid() to tell it from a real
    // value.
    EXPECT_EQ(bad.fullYear(), 0);
    bad.setHours(3);
    EXPECT_FALSE(bad.valid());
    // 8.64e15 milliseconds, 100 million days either side of 1970, is the largest time a date can
    // hold.
    EXPECT_FALSE(rt::Date(8.64e15 + 1).valid());
    EXPECT_EQ(rt::Date(99, 0).fullYear(), 1999);  // two-digit years, as the runtime reads them
}

TEST(FakeClock, GetTimerWrapsWhileDifferencesStayRight) {
    rt::FrameDriver driver(std::make_shared<rt::FakeClock>(rt::FakeClock::kNearWrap));
    int32_t before = rt::getTimer();
    int64_t before64 = rt::nowMs64();
    EXPECT_GT(before, 0);

    bool fired = false;
    // Due 1500 ms on, beyond the point where getTimer turns negative, so the queue must not
    // compare wrapped readings.
    rt::setTimeout([&] { fired = true; }, 1500);
    driver.turn(1000);
    EXPECT_LT(rt::getTimer(), 0);  // wrapped past 2^31
    EXPECT_FALSE(fired);
    driver.turn(500);
    EXPECT_TRUE(fired);
    EXPECT_EQ(rt::nowMs64() - before64, 1500);
    // Unsigned subtraction works modulo 2^32 and gives the right span over the wrap, where signed
    // subtraction would overflow.
    uint32_t elapsed = static_cast<uint32_t>(rt::getTimer()) - static_cast<uint32_t>(before);
    EXPECT_EQ(elapsed, 1500u);
}

TEST(FakeClock, SpansOfGetTimerReadingsHoldAcrossTheWrap) {
    // From 2147483000 to -2147483000 is 1296 ms, as the later reading is 2147484296 when taken as
    // unsigned. A reading that comes earlier gives a negative span, 5 to 2 being -3.
    const struct {
        int32_t earlier, later, span;
    } cases[] = {
        {0, 1500, 1500}, {2147483000, -2147483000, 1296}, {-1, 0, 1}, {5, 2, -3}, {2147483647, -2147483647 - 1, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.span, rt::timerSpan(c.earlier, c.later)) << c.earlier << " " << c.later;
    rt::FrameDriver driver(std::make_shared<rt::FakeClock>(rt::FakeClock::kNearWrap));
    const int32_t before = rt::getTimer();
    driver.turn(2500);
    EXPECT_LT(rt::getTimer(), 0);
    EXPECT_EQ(rt::msSince(before), 2500);
}

TEST(FakeClock, AutoAdvanceMovesTimeOnEveryReadAndTheWallFollows) {
    auto clock = std::make_shared<rt::FakeClock>(100, 5000.0);
    rt::FrameDriver driver(clock);
    clock->setAutoAdvance(3);
    EXPECT_EQ(rt::getTimer(), 100);
    EXPECT_EQ(rt::getTimer(), 103);
    // Two getTimer calls have moved the clock from 100 to 106, so the wall has gained 6 ms.
    // Reading the wall adds no step of its own, as the peek below shows.
    EXPECT_EQ(rt::wallClockMs(), 5006.0);
    clock->setAutoAdvance(0);
    clock->sleepUntil(50.5);  // never backwards
    EXPECT_EQ(clock->peek(), 106);
    clock->sleepUntil(200.2);
    // A fractional deadline is rounded up, so the sleep does not end before it.
    EXPECT_EQ(clock->peek(), 201);
}

TEST(Clock, RealClockIsMonotonicAndReinstallable) {
    rt::Clock::install(nullptr);
    int64_t a = rt::nowMs64();
    int64_t b = rt::nowMs64();
    // Two quick readings may fall in the same millisecond, so equal values must pass.
    EXPECT_LE(a, b);
    EXPECT_GT(rt::wallClockMs(), 1.6e12);
}

TEST(Random, SeededSequencesRepeatAndScriptedValuesComeFirst) {
    rt::Random a(42), b(42), c(43);
    std::set<double> seen;
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        double x = a.next();
        EXPECT_EQ(x, b.next());
        // The |= form calls c.next() on every pass; a short-circuit would stop drawing from c
        // after the first difference.
        differs |= x != c.next();
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        seen.insert(x);
    }
    EXPECT_TRUE(differs);
    EXPECT_GT(seen.size(), 990u);

    // Three values are queued and three are drawn below, so none is left in the shared generator
    // for later tests.
    rt::Random::global().script({0.25, 1.5, -1});
    EXPECT_EQ(rt::mathRandom(), 0.25);
    EXPECT_LT(rt::mathRandom(), 1.0);  // clamped into [0, 1)
    EXPECT_EQ(rt::mathRandom(), 0.0);
}

}  // namespace
