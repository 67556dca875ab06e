/*
 * Drives the runtime's main loop one turn at a time on a controllable clock and checks what runs
 * in a turn, in which order, and how failures, exit and pacing affect it. Listeners and hooks
 * append names to a shared list, which the tests compare with the expected sequence, while
 * captured log output shows the errors the loop reported. The loop and the application object are
 * shared by the whole process, so hooks, listeners and the frame rate have to be put back before
 * the next test. The last test works without the fixture and reads the default log sink's output
 * from a temporary file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rt/Application.h"
#include "rt/EventDispatcher.h"
#include "rt/Events.h"
#include "rt/FrameBroadcast.h"
#include "rt/FrameDriver.h"
#include "rt/Guard.h"
#include "rt/Log.h"
#include "rt/MainLoop.h"
#include "rt/TimerQueue.h"
#include "support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;

class LoopTest : public ::testing::Test {
protected:
    // The loop outlives each test, while the hooks and pollers capture the fixture or locals by
    // reference. They must be gone before a later test turns the loop, or they would touch
    // destroyed objects.
    void TearDown() override {
        auto& loop = rt::MainLoop::instance();
        loop.setInputHook(nullptr);
        loop.setPresentHook(nullptr);
        for (int h : pollers) loop.removePoller(h);
        loop.timers().clearAll();  // the cases' timeouts and intervals end with them
    }
    // Makes a listener that logs its name. An event without a target adds a suffix, so each
    // comparison with plain names also checks that the target was set.
    rt::Function record(std::string name) {
        return rt::fn([this, name](rt::Event& e) {
            calls.push_back(name + (e.target() ? "" : "(no target)"));
        });
    }

    // Declared before the driver, so capturing starts before the driver is built and ends after it
    // is destroyed.
    testsupport::LogCapture log;
    rt::FrameDriver driver;
    Calls calls;
    // Handles from addPoller; a test that adds a poller must store its handle here for TearDown to
    // remove it.
    std::vector<int> pollers;
};

TEST_F(LoopTest, ATurnRunsItsPhasesInOrder) {
    auto& loop = rt::MainLoop::instance();
    auto stage = std::make_shared<rt::EventDispatcher>();
    loop.setInputHook([&] { calls.push_back("input"); });
    pollers.push_back(loop.addPoller("socket", [&] { calls.push_back("socket"); }));
    pollers.push_back(loop.addPoller("http", [&] { calls.push_back("http"); }));
    loop.post([&] { calls.push_back("posted"); });
    // A delay of 0 is already due on the coming turn, after the posted work.
    rt::setTimeout([&] { calls.push_back("timeout"); }, 0);
    stage->addEventListener("enterFrame", record("enterFrame"));
    loop.setPresentHook([&] { calls.push_back("present"); });

    driver.turn();
    EXPECT_EQ(calls, (Calls{"input", "socket", "http", "posted", "timeout", "enterFrame",
                            "present"}));
    calls.clear();
    // Posted work and the timeout run once, so they are missing from the second turn; hooks,
    // pollers and the frame listener stay.
    driver.turn();
    EXPECT_EQ(calls, (Calls{"input", "socket", "http", "enterFrame", "present"}));
}

// The listeners of two dispatchers are registered alternately, and the broadcast must keep that
// interleaving instead of finishing one dispatcher first. A listener that throws is logged and
// does not stop those after it.
TEST_F(LoopTest, EnterFrameRunsInOneRegistrationOrderAcrossDispatchers) {
    auto stage = std::make_shared<rt::EventDispatcher>();
    auto sprite = std::make_shared<rt::EventDispatcher>();
    rt::Function second = record("sprite-1");
    stage->addEventListener("enterFrame", record("stage-1"));
    sprite->addEventListener("enterFrame", second);
    stage->addEventListener("enterFrame", rt::fn([this](rt::Event&) {
        calls.push_back("stage-2 throws");
        throw std::runtime_error("frame failure");
    }));
    sprite->addEventListener("enterFrame", record("sprite-2"));
    stage->addEventListener("enterFrame", record("capture"), true);  // never broadcast

    driver.turn();
    EXPECT_EQ(calls, (Calls{"stage-1", "sprite-1", "stage-2 throws", "sprite-2"}));
    EXPECT_TRUE(log.hasError("frame failure"));

    calls.clear();
    sprite->removeEventListener("enterFrame", second);
    stage->removeEventListeners();
    driver.turn();
    EXPECT_EQ(calls, (Calls{"sprite-2"}));

    calls.clear();
    // Destroying the dispatcher has to take its remaining listener out of the broadcast. The stage
    // has none left either, so the size drops to 0.
    sprite.reset();
    driver.turn();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(rt::FrameBroadcast::size(), 0u);
}

// The registration order is a-first, b-later, a-later. The turn fixes a dispatcher's listeners
// when it first reaches that dispatcher, so a removal on b still counts here, while a listener
// added during the turn waits for the next one.
TEST_F(LoopTest, EnterFrameSnapshotPerDispatcher) {
    auto a = std::make_shared<rt::EventDispatcher>();
    auto b = std::make_shared<rt::EventDispatcher>();
    rt::Function aLater = record("a-later");
    rt::Function bLater = record("b-later");
    a->addEventListener("enterFrame", rt::fn([&](rt::Event&) {
        calls.push_back("a-first");
        a->removeEventListener("enterFrame", aLater);  // a was reached: still runs this turn
        b->removeEventListener("enterFrame", bLater);  // b not reached yet: does not run
        b->addEventListener("enterFrame", record("b-added"));  // from the next turn
    }));
    b->addEventListener("enterFrame", bLater);
    a->addEventListener("enterFrame", aLater);

    driver.turn();
    EXPECT_EQ(calls, (Calls{"a-first", "a-later"}));
    calls.clear();
    driver.turn();
    // In this turn a-first adds another b-added, which is not due before a third turn, so the name
    // appears once.
    EXPECT_EQ(calls, (Calls{"a-first", "b-added"}));
}

// Each dispatcher gets a fresh event every turn, even though spent events are reused: what one
// listener stopped or kept on one turn does not reach another dispatcher or the next turn.
TEST_F(LoopTest, EnterFrameEventsAreFreshEachTurnAndAKeptOneStaysAsItWas) {
    auto a = std::make_shared<rt::EventDispatcher>();
    auto b = std::make_shared<rt::EventDispatcher>();
    std::shared_ptr<rt::Event> kept;
    int turn = 0;
    a->addEventListener("enterFrame", rt::fn([&](rt::Event& e) {
        EXPECT_FALSE(e.isImmediatePropagationStopped());
        EXPECT_TRUE(e.data.isUndefined());
        // Marks the event and stops it. If the same state came back on a later turn or reached b,
        // the checks at the top of the listeners would fail.
        e.data = rt::Value(turn);
        e.stopImmediatePropagation();
    }));
    a->addEventListener("enterFrame", record("a-after-stop"));
    b->addEventListener("enterFrame", rt::fn([&](rt::Event& e) {
        EXPECT_EQ(e.target().get(), b.get());
        EXPECT_FALSE(e.isImmediatePropagationStopped());
        // Holds on to b's event from the first turn, so two more turns pass while it is still in
        // use.
        if (turn == 0) kept = std::static_pointer_cast<rt::Event>(e.shared_from_this());
        calls.push_back("b");
    }));
    // The loop counts with the variable the listeners captured, so they see 0, 1 and 2.
    for (turn = 0; turn < 3; ++turn) driver.turn();
    EXPECT_EQ(calls, (Calls{"b", "b", "b"}));
    ASSERT_TRUE(kept);
    // Had the kept event been reused, its target could have been cleared or changed by now.
    EXPECT_EQ(kept->target().get(), b.get());
}

TEST_F(LoopTest, AFailingPollerIsReportedAndTheOthersRun) {
    auto& loop = rt::MainLoop::instance();
    // Added before "fine", so the second poller running shows that the exception did not end the
    // phase. The log names the failing poller.
    pollers.push_back(loop.addPoller("broken", [] { rt::throwEndOfFile(); }));
    pollers.push_back(loop.addPoller("fine", [&] { calls.push_back("fine"); }));
    driver.turn();
    EXPECT_EQ(calls, (Calls{"fine"}));
    EXPECT_TRUE(log.hasError("Error #2030"));
    EXPECT_TRUE(log.hasError("at broken"));
}

TEST_F(LoopTest, WorkPostedFromOtherThreadsRunsInOrderOnTheLoop) {
    auto& loop = rt::MainLoop::instance();
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) loop.post([&seen, i] { seen.push_back(i); });
    });
    // After the join all 200 posts are queued, so one turn must run them all. The vector is only
    // touched on this thread and needs no lock.
    worker.join();
    EXPECT_TRUE(seen.empty());
    driver.turn();
    ASSERT_EQ(seen.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(seen[i], i);
}

// Frames are 100 ms apart. The second turn starts at 100 and moves the clock on by 250, so the
// third starts late, at 350, and the next at 450 and 550. The timeout due at 500 fires in the turn
// at 550, which becomes the last one.
TEST_F(LoopTest, RunPacesTurnsAndEndsAfterTheTurnThatAskedToExit) {
    auto& loop = rt::MainLoop::instance();
    loop.setFrameRate(10);  // 100 ms frames
    std::vector<int64_t> starts;
    loop.setInputHook([&] {
        starts.push_back(driver.clock().peek());
        if (starts.size() == 2) driver.clock().advance(250);  // an overrun frame
    });
    rt::setTimeout([] { rt::Application::nativeApplication()->exit(3); }, 500);
    bool frameAfterExit = false;
    auto stage = std::make_shared<rt::EventDispatcher>();
    stage->addEventListener("enterFrame", rt::fn([&] {
        // Overwritten each frame, so the final value comes from the last turn. Frame events follow
        // timers, so by then the exit request is already visible.
        frameAfterExit = rt::MainLoop::instance().exitRequested();
    }));

    EXPECT_EQ(loop.run(), 3);
    // The overrun is not made up: the next turn starts at once, then pacing resumes from there.
    EXPECT_EQ(starts, (std::vector<int64_t>{0, 100, 350, 450, 550}));
    EXPECT_TRUE(frameAfterExit);  // the turn that asked to exit still finished
    // The loop is shared, so the usual rate is put back for the tests that follow.
    loop.setFrameRate(60);
}

TEST_F(LoopTest, FrameRateIsClamped) {
    auto& loop = rt::MainLoop::instance();
    // Pairs of requested and resulting rate: values below 1, including 0 and negatives, become 1,
    // and 500 is cut to 120.
    const std::pair<double, double> cases[] = {{30, 30}, {500, 120}, {0, 1}, {-4, 1}, {1, 1}};
    for (auto [in, out] : cases) {
        loop.setFrameRate(in);
        EXPECT_EQ(loop.frameRate(), out) << in;
    }
    loop.setFrameRate(60);
}

TEST_F(LoopTest, ATurnInsideATurnIsRefused) {
    // The timer callback runs within a turn, so its own call to turn must fail. The failure is
    // reported in the log and does not reach the test.
    rt::setTimeout([&] { rt::MainLoop::instance().turn(); }, 0);
    driver.turn();
    EXPECT_TRUE(log.hasError("cannot turn inside a turn"));
    driver.turn();  // the loop is usable afterwards
}

TEST_F(LoopTest, RunUntilStopsWhenTheConditionHoldsOrTheLoopExits) {
    int ticks = 0;
    // An interval of 0 fires once per turn, which makes ticks a count of turns: 5 until the
    // condition holds, then 10 more up to the limit, giving 15.
    rt::setInterval([&] { ++ticks; }, 0);
    EXPECT_TRUE(driver.runUntil([&] { return ticks == 5; }));
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(driver.runUntil([] { return false; }, 10));
    EXPECT_EQ(ticks, 15);
    // The exit happens during the next turn, which still ticks once, to 16. The run then ends with
    // false although 100 turns were allowed.
    rt::setTimeout([] { rt::MainLoop::instance().exit(0); }, 0);
    EXPECT_FALSE(driver.runUntil([] { return false; }, 100));
    EXPECT_EQ(ticks, 16);
}

TEST_F(LoopTest, InvokeComesOnceOnALaterTurnWithTheArguments) {
    auto app = rt::Application::nativeApplication();
    // Set before anyone listens; the arguments are kept until a turn delivers them, so a listener
    // added afterwards still gets them.
    app->setArguments({"-server", "local"}, "/tmp");
    std::vector<std::vector<std::string>> invoked;
    auto listener = rt::fn([&](const std::shared_ptr<rt::InvokeEvent>& e) {
        invoked.push_back(e->arguments);
        EXPECT_EQ(e->currentDirectory, "/tmp");
    });
    app->addEventListener("invoke", listener);
    EXPECT_TRUE(invoked.empty());
    driver.turn();
    ASSERT_EQ(invoked.size(), 1u);
    EXPECT_EQ(invoked[0], (std::vector<std::string>{"-server", "local"}));

    // The invocation has already been delivered, so a listener that comes later hears nothing,
    // even after two turns.
    app->addEventListener("invoke", rt::fn([&] { invoked.push_back({"again"}); }));
    driver.turns(2);
    EXPECT_EQ(invoked.size(), 1u);
    app->removeEventListeners("invoke");
}

TEST_F(LoopTest, ActivateAndDeactivateComeOncePerChange) {
    auto app = rt::Application::nativeApplication();
    app->addEventListener("activate", record("activate"));
    app->addEventListener("deactivate", record("deactivate"));
    // Sets the state it already has, so no event follows. The events for real changes come during
    // the call itself, with no turn needed.
    app->setActive(true);  // already active
    app->setActive(false);
    app->setActive(false);
    app->setActive(true);
    EXPECT_EQ(calls, (Calls{"deactivate", "activate"}));
    app->removeEventListeners();

    std::vector<std::string> modes;
    // Installing the hook calls it at once with the current mode, which is why "normal" comes
    // first in the list. The rejected mode below never reaches it.
    app->setSystemIdleModeHook([&](const std::string& m) { modes.push_back(m); });
    app->setSystemIdleMode("keepAwake");
    EXPECT_EQ(app->systemIdleMode(), "keepAwake");
    EXPECT_THROW(app->setSystemIdleMode("sleepy"), rt::ArgumentError);
    EXPECT_EQ(modes, (std::vector<std::string>{"normal", "keepAwake"}));
    // The hook refers to the local list, so it must not outlive this test.
    app->setSystemIdleModeHook(nullptr);
}

TEST_F(LoopTest, TraceJoinsValueTextsWithSpaces) {
    rt::trace("gold", 12, 1.5, true, rt::Value(), std::string("x"));
    rt::trace();
    // Numbers of every width read as the runtime writes them.
    rt::trace(4294967295u, int64_t{-3}, int64_t{9007199254740993}, 0.25f, 'A', false, 1e21);
    EXPECT_EQ(log.traces(), (std::vector<std::string>{"gold 12 1.5 true undefined x", "",
                                                      "4294967295 -3 9007199254740992 0.25 65 "
                                                      "false 1e+21"}));
}

TEST_F(LoopTest, LogLinesKeepSecretsOut) {
    // A key given as its own argument masks the argument after it, even a number. In the address a
    // masked value runs to the next "&", so the "#x" part disappears too, while user and ver stay
    // readable.
    rt::trace("login", "password", "hunter2", "token:", 77,
              "http://h/get?user=bob&token=abc&sign=d1#x&ver=2");
    // The escaped quote must not end the masked value early, or its tail would show. After
    // "sessionKey=" the mask stops at the space, and "passage" stays because it merely begins like
    // a key.
    rt::trace(R"({"ticket":"t\"q","id":7,"appKey": "k"})", "sessionKey=abc def", "passage");
    rt::logError("Error #2032: Stream Error. URL: http://h/a?secret=s&pwd=p&x=1");
    rt::logError("assigned sign-in");  // no value: nothing to mask
    EXPECT_EQ(log.traces(),
              (std::vector<std::string>{
                  "login password *** token: *** http://h/get?user=bob&token=***&sign=***&ver=2",
                  R"({"ticket":"***","id":7,"appKey": "***"} sessionKey=*** def passage)"}));
    EXPECT_EQ(log.errors(),
              (std::vector<std::string>{
                  "Error #2032: Stream Error. URL: http://h/a?secret=***&pwd=***&x=1",
                  "assigned sign-in"}));
}

TEST(ConsoleLog, VerboseLinesAreLeftOutUnlessTheConsoleShowsTheTraceLevel) {
    // The default sink, writing into a file of our own.
    const rt::LogSink before = rt::setLogSink({});
    std::FILE* file = std::tmpfile();
    ASSERT_TRUE(file);
    rt::detail::setLogOutputFd(fileno(file));
    const bool shown = rt::consoleShowsVerbose();
    rt::setConsoleShowsVerbose(false);
    rt::logLine(rt::LogLevel::Verbose, "removed a");
    rt::trace("traced");
    rt::logError("failed");
    rt::setConsoleShowsVerbose(true);
    rt::logLine(rt::LogLevel::Verbose, "removed b");
    rt::setConsoleShowsVerbose(shown);
    // Detaches the log from the file before it is closed, so later lines are not written to a
    // closed descriptor.
    rt::detail::setLogOutputFd(-1);
    rt::setLogSink(before);

    // The log wrote through the file's descriptor, which leaves the position at the end, so
    // reading has to go back to the start.
    std::rewind(file);
    std::string written;
    char buffer[256];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) written.append(buffer, n);
    std::fclose(file);
    // "removed a" is missing because verbose output was off; the trace and the error were written
    // under that same setting.
    EXPECT_EQ(written, "traced\n[error] failed\nremoved b\n");
}

}  // namespace
