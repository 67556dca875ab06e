/*
 * Checks timers, timeouts and intervals by moving time by hand: a driver advances the clock by the
 * given milliseconds and runs one turn of the main loop, and callbacks append to a list that is
 * compared with the expected order. The loop is shared by the whole process, so the fixture
 * empties its timer queue around each case, and whatever else a case hangs on the loop it takes
 * off itself. Several cases rest on one rule: a turn runs what was already scheduled when it began
 * and is due by now, and leaves the rest to a later turn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/FrameDriver.h"
#include "rt/MainLoop.h"
#include "rt/Retain.h"
#include "rt/Timer.h"
#include "rt/TimerEvent.h"
#include "rt/TimerQueue.h"
#include "support/UncaughtCapture.h"

namespace {

using Calls = std::vector<std::string>;

class TimerTest : public ::testing::Test {
protected:
    // Each case starts with a queue as new, its ids from 1, and leaves nothing scheduled.
    void SetUp() override { rt::MainLoop::instance().timers().clearAll(); }
    // Callbacks capture the fixture and locals of the test body by reference, so none may stay
    // queued once the case is over.
    void TearDown() override { rt::MainLoop::instance().timers().clearAll(); }
    rt::FrameDriver driver;
    Calls calls;

    // Listens to both events of a timer and records "timer N" / "complete N".
    void watch(rt::Timer& t) {
        // The count is read when the event fires, so the text shows its value at that moment. The
        // timer is captured by reference, because a shared pointer held by its own listener would
        // keep it alive.
        t.addEventListener("timer", rt::fn([this, &t](rt::TimerEvent&) {
            calls.push_back("timer " + std::to_string(t.currentCount()));
        }));
        t.addEventListener("timerComplete", rt::fn([this, &t](rt::TimerEvent&) {
            calls.push_back("complete " + std::to_string(t.currentCount()));
        }));
    }
};

TEST_F(TimerTest, RepeatCountTicksThenCompletes) {
    auto t = std::make_shared<rt::Timer>(100, 3);
    watch(*t);
    t->start();
    driver.turn(99);
    EXPECT_TRUE(calls.empty());  // the first tick comes a full delay after start
    driver.turn(1);
    EXPECT_EQ(calls, (Calls{"timer 1"}));
    // Two ticks remain, at 200 and 300 ms; the last two turns must add nothing.
    driver.turns(5, 100);
    EXPECT_EQ(calls, (Calls{"timer 1", "timer 2", "timer 3", "complete 3"}));
    EXPECT_FALSE(t->running());
    EXPECT_EQ(t->currentCount(), 3);
}

TEST_F(TimerTest, RepeatCountZeroRunsForEverAtMostOncePerTurn) {
    auto t = std::make_shared<rt::Timer>(1);
    watch(*t);
    t->start();
    driver.turns(40, 100);  // 100 delays per turn, still one tick each
    EXPECT_EQ(calls.size(), 40u);
    EXPECT_EQ(calls.back(), "timer 40");
    EXPECT_TRUE(t->running());
}

TEST_F(TimerTest, StopKeepsTheCountResetZeroesItAndStartWhileRunningDoesNothing) {
    auto t = std::make_shared<rt::Timer>(50);
    watch(*t);
    t->start();
    driver.turn(50);
    driver.turn(30);
    // 30 + 20 ms makes up the second delay of 50; a restarted wait would have only 20 behind it
    // and the count would stay at 1.
    t->start();  // running: the wait is not restarted
    driver.turn(20);
    EXPECT_EQ(t->currentCount(), 2);

    t->stop();
    driver.turns(3, 50);
    EXPECT_EQ(t->currentCount(), 2);
    // Counting goes on from 2, and a full new delay has to pass first.
    t->start();
    driver.turn(50);
    EXPECT_EQ(calls.back(), "timer 3");

    t->reset();
    EXPECT_FALSE(t->running());
    EXPECT_EQ(t->currentCount(), 0);
}

TEST_F(TimerTest, SettingTheDelayWhileRunningRestartsTheWait) {
    auto t = std::make_shared<rt::Timer>(100);
    watch(*t);
    t->start();
    driver.turn(80);
    // Setting even the same value restarts the wait: at 160 ms only 80 have passed since this
    // call, and the tick comes at 180.
    t->setDelay(100);
    driver.turn(80);
    EXPECT_TRUE(calls.empty());
    driver.turn(20);
    EXPECT_EQ(calls, (Calls{"timer 1"}));
    EXPECT_THROW(t->setDelay(-1), rt::RangeError);
}

TEST_F(TimerTest, ARunningTimerIsHeldUntilItCompletes) {
    int ticks = 0;
    std::weak_ptr<rt::Timer> watchTimer;
    {
        auto t = std::make_shared<rt::Timer>(10, 2);
        t->addEventListener("timer", rt::fn([&] { ++ticks; }));
        t->start();
        watchTimer = t;
    }
    // The block's pointer is gone, so only the runtime can be holding the running timer.
    EXPECT_FALSE(watchTimer.expired());
    driver.turns(3, 10);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(watchTimer.expired());  // released after "timerComplete"
}

TEST_F(TimerTest, SetTimeoutRunsOnALaterTurnNeverInsideTheCall) {
    Calls order;
    uint32_t first = rt::setTimeout([&] { order.push_back("zero"); }, 0);
    // A negative delay acts as 0, and the arguments after it are handed to the callback, which
    // gives "7x".
    uint32_t second = rt::setTimeout([&](int n, std::string s) {
        order.push_back(std::to_string(n) + s);
    }, -5, 7, "x");
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_TRUE(order.empty());

    uint32_t cleared = rt::setTimeout([&] { order.push_back("cleared"); }, 0);
    rt::clearTimeout(cleared);
    rt::clearTimeout(999);  // unknown: harmless
    // Ids start at 1, so 0 names no timeout.
    rt::clearTimeout(0);

    driver.turn(0);
    EXPECT_EQ(order, (Calls{"zero", "7x"}));
    rt::clearTimeout(first);  // fired: harmless
    driver.turn(0);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(TimerTest, DueTimeoutsRunByDueTimeThenId) {
    Calls order;
    const std::pair<const char*, int> timeouts[] = {
        {"a", 30}, {"b", 10}, {"c", 10}, {"d", 0}, {"e", 31}};
    for (auto [name, ms] : timeouts) {
        // Each callback needs its own copy of the name, since the loop variables are gone when it
        // runs.
        std::string n = name;
        rt::setTimeout([&order, n] { order.push_back(n); }, ms);
    }
    // A timeout due exactly now runs: "a" at 30 does, "e" at 31 waits. "b" and "c" share 10 and go
    // by id.
    driver.turn(30);
    EXPECT_EQ(order, (Calls{"d", "b", "c", "a"}));
    driver.turn(1);
    EXPECT_EQ(order.back(), "e");
}

TEST_F(TimerTest, ATimeoutScheduledInTheTimerPhaseWaitsForTheNextTurn) {
    Calls order;
    rt::setTimeout([&] {
        order.push_back("outer");
        rt::setTimeout([&] { order.push_back("inner"); }, 0);
    }, 0);
    driver.turn(0);
    EXPECT_EQ(order, (Calls{"outer"}));
    driver.turn(0);
    EXPECT_EQ(order, (Calls{"outer", "inner"}));
}

TEST_F(TimerTest, ATimeoutScheduledBeforeTheTimerPhaseWaitsForTheNextTurn) {
    Calls order;
    bool scheduled = false;
    std::shared_ptr<rt::Timer> timer;
    // The hook runs on every turn, ahead of the timers; the flag makes it schedule just once.
    rt::MainLoop::instance().setInputHook([&] {
        if (scheduled) return;
        scheduled = true;
        rt::setTimeout([&] { order.push_back("timeout"); }, 0);
        timer = std::make_shared<rt::Timer>(0, 1);
        timer->addEventListener(rt::TimerEvent::TIMER, rt::fn([&](rt::Event&) { order.push_back("timer"); }));
        timer->start();
    });
    driver.turn(5);
    EXPECT_TRUE(order.empty());
    driver.turn(5);
    EXPECT_EQ(order, (Calls{"timeout", "timer"}));
    // The hook refers to locals of this case and the loop outlives them, so it must be removed
    // before returning.
    rt::MainLoop::instance().setInputHook(nullptr);
}

TEST_F(TimerTest, IntervalKeepsItsCadenceAndDoesNotCatchUp) {
    std::vector<int64_t> at;
    uint32_t id = rt::setInterval([&] { at.push_back(driver.clock().peek()); }, 100);
    driver.turn(105);  // due 100: runs, next due 200
    driver.turn(95);   // 200: runs
    driver.turn(250);  // 450: late by 2.5 periods, runs once; next due 550
    // Had the old grid of hundreds been kept, a run due at 500 would show up in this turn.
    driver.turn(90);   // 540: not yet
    driver.turn(10);   // 550
    EXPECT_EQ(at, (std::vector<int64_t>{105, 200, 450, 550}));

    rt::clearInterval(id);
    driver.turn(1000);
    EXPECT_EQ(at.size(), 4u);
}

TEST_F(TimerTest, ATimeoutBoundToADestroyedObjectIsSkipped) {
    struct Owner : rt::Object {
        void fire() { ++*count; }
        // Points at a counter outside the object, so a call could still be noticed after the owner
        // is gone.
        int* count;
    };
    int count = 0;
    auto owner = std::make_shared<Owner>();
    owner->count = &count;
    rt::setTimeout(rt::fn(owner, &Owner::fire), 10);
    rt::setInterval(rt::fn(owner, &Owner::fire), 10);
    // The bound functions do not keep the owner alive; this drops the last reference.
    owner.reset();
    driver.turns(3, 10);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(driver.loop().timers().size(), 0u);  // both dropped
}

TEST_F(TimerTest, EachTimerCallbackIsGuarded) {
    testsupport::UncaughtCapture uncaught;
    Calls order;
    rt::setTimeout([] { throw rt::ArgumentError("first fails", 0); }, 0);
    rt::setTimeout([&] { order.push_back("second runs"); }, 0);
    auto t = std::make_shared<rt::Timer>(0, 1);
    // Added ahead of the recording listeners, so the case also shows that one failing listener
    // does not stop the next or the completion.
    t->addEventListener("timer", rt::fn([] { rt::throwNullReference(); }));
    watch(*t);
    t->start();
    driver.turn();
    EXPECT_EQ(order, (Calls{"second runs"}));
    EXPECT_EQ(calls, (Calls{"timer 1", "complete 1"}));
    ASSERT_EQ(uncaught.reports().size(), 2u);
    EXPECT_EQ(uncaught.messages()[0], "first fails");
    EXPECT_EQ(uncaught.reports()[1]->errorID, 1009);
}

TEST_F(TimerTest, RetainUntilDoneKeepsAnObjectAliveUntilReleased) {
    auto obj = std::make_shared<rt::Object>();
    std::weak_ptr<rt::Object> watch = obj;
    rt::retainUntilDone(obj);
    rt::retainUntilDone(obj);  // one hold per object
    obj.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_TRUE(rt::isRetained(watch.lock().get()));
    // The temporary from lock() keeps the object alive during the call; it dies at the end of the
    // statement, so one release undoes both retains.
    rt::release(watch.lock().get());
    EXPECT_TRUE(watch.expired());
}

}  // namespace
