// The stage timer service on the headless stage and the fake clock: which frames it runs on, its
// timed and untimed functions, changes during a pass, the frame budget, errors and objects that
// went away.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/FakeClock.h"
#include "rt/Function.h"
#include "starling/core/StageTimerData.h"
#include "starling/utils/StageTimer.h"
#include "support/LogFiles.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"

namespace {

using starling::core::StageTimerData;
using starling::utils::StageTimer;

class StageTimerTest : public ::testing::Test {
protected:
    void SetUp() override { dir.installRoots(); }

    // Frames of ms each; the service runs on every second one.
    void frames(int n, int ms = 16) { stage.frames(n, ms); }
    int now() const { return rt::getTimer(); }

    testsupport::TempDir dir;
    testsupport::HeadlessStage stage;
    starling::core::Starling& s = stage.starling();
    std::shared_ptr<StageTimer> timer = StageTimer::install(stage.starling());
};

TEST_F(StageTimerTest, InstallsOnceAndRunsOnFramesWithoutFreeDraw) {
    EXPECT_EQ(StageTimer::install(s), timer);
    EXPECT_EQ(s.stageTimerService(), timer.get());
    EXPECT_FALSE(timer->StageEnterFrameInited());

    std::vector<bool> freeDrawAtCall;
    s.addStageEnterFrameListener(rt::fn([&] { freeDrawAtCall.push_back(s.boFreeDraw); }));
    EXPECT_TRUE(timer->StageEnterFrameInited());
    frames(10);
    EXPECT_EQ(freeDrawAtCall, std::vector<bool>(5, false));
}

// One registration per case, run for a while: how often it is called and whether it stays.
struct Case {
    const char* name;
    int delay;
    int repeatCount;
    bool throws;
    int frames;
    int frameMs;
    int calls;
    bool registered;
};

TEST_F(StageTimerTest, CallsAndEndsAsDelayAndRepeatSay) {
    const Case cases[] = {
        {"delay 0: every pass, without a record", 0, -1, false, 10, 16, 5, true},
        {"delay 1000, three times, then finished but registered", 1000, 3, false, 200, 50, 3, true},
        {"repeat 0 gives one call", 1000, 0, false, 200, 50, 1, true},
        {"negative repeat runs until removed", 300, -1, false, 40, 50, 6, true},
        {"a thrower is called once and unregistered", 0, -1, true, 10, 16, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> at;
        bool gotRecord = false;
        const int start = now();
        rt::Function f = rt::fn([&](const rt::Value& arg) {
            at.push_back(now());
            gotRecord = arg.instanceAs<StageTimerData>() != nullptr;
            if (c.throws) throw rt::RangeError("timer failed", 2006);
        });
        s.addStageEnterFrameListener(f, c.delay, c.repeatCount);
        frames(c.frames, c.frameMs);
        EXPECT_EQ(static_cast<int>(at.size()), c.calls);
        EXPECT_EQ(s.hasStageEnterFrameListener(f), c.registered);
        EXPECT_EQ(gotRecord, c.delay > 0);
        if (c.delay > 0 && !at.empty()) {
            EXPECT_GE(at[0] - start, c.delay) << "the first call comes a delay after registering";
            for (size_t i = 1; i < at.size(); ++i) {
                EXPECT_GE(at[i] - at[i - 1], c.delay);
                EXPECT_LT(at[i] - at[i - 1], c.delay + 2 * c.frameMs) << "no catch-up, no drift";
            }
            EXPECT_EQ(timer->recordOf(f)->currentCount, c.calls);
        }
        s.removeStageEnterFrameListener(f);
    }
    const std::string log = testsupport::logFileText(dir);
    EXPECT_NE(log.find("timer failed"), std::string::npos) << log;
}

TEST_F(StageTimerTest, ChangesDuringAPassTakeEffectAsRegistrationSays) {
    std::vector<std::string> calls;
    rt::Function b, c;
    bool first = true;
    rt::Function a = rt::fn([&] {
        calls.push_back("a");
        if (!first) return;
        first = false;
        // b waits in this pass: removing it prevents its call, adding it back waits for the
        // next pass, as does c, which is new.
        s.removeStageEnterFrameListener(b);
        s.addStageEnterFrameListener(b);
        s.addStageEnterFrameListener(c);
    });
    b = rt::fn([&] { calls.push_back("b"); });
    c = rt::fn([&] { calls.push_back("c"); });
    rt::Function self = rt::fn([&] {
        calls.push_back("self");
        s.removeStageEnterFrameListener(self);
    });
    s.addStageEnterFrameListener(a);
    s.addStageEnterFrameListener(self);
    s.addStageEnterFrameListener(b);
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "self"}));
    calls.clear();
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(s.hasStageEnterFrameListener(self));
}

TEST_F(StageTimerTest, APassStopsAtTheFrameBudgetAndResumesOnTheNextFreeFrame) {
    ASSERT_EQ(s.averageFrameTime(), 20);
    std::vector<std::string> calls;
    auto slow = [&](std::string name) {
        return rt::fn([&, name] {
            calls.push_back(name);
            stage.driver().clock().advance(12);
        });
    };
    s.addStageEnterFrameListener(slow("1"));
    s.addStageEnterFrameListener(slow("2"));
    s.addStageEnterFrameListener(slow("3"));
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2"})) << "the third would start at 24 ms";
    EXPECT_EQ(timer->pendingInPass(), 1u);
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2", "3"})) << "the pass resumes, no new pass";
    EXPECT_EQ(s.nCharCount, 3);

    // Rendering that uses the whole budget leaves no time: the pass does not advance.
    calls.clear();
    s.onFrameEnd = [&] { stage.driver().clock().advance(25); };
    frames(4);
    EXPECT_TRUE(calls.empty());
    s.onFrameEnd = nullptr;
    frames(2);
    EXPECT_FALSE(calls.empty());
}

// The clock's readings turn negative after 2^31 ms: a timed function keeps its pace through that
// and goes on after it, and only its last call finishes it.
TEST_F(StageTimerTest, ATimedFunctionKeepsRunningAcrossTheClocksWrap) {
    stage.driver().clock().set(rt::FakeClock::kNearWrap - 1500);
    int calls = 0;
    rt::Function f = rt::fn([&](StageTimerData&) { ++calls; });
    s.addStageEnterFrameListener(f, 1000, 6);
    frames(90, 50);  // 4.5 s, the wrap 1.5 s in
    EXPECT_LT(now(), 0);
    EXPECT_EQ(calls, 4);
    frames(60, 50);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(timer->recordOf(f)->last, -1) << "finished";
}

TEST_F(StageTimerTest, RegisteringAgainResetsATimedRecordAndKeepsItForDelayZero) {
    int calls = 0;
    rt::Function f = rt::fn([&](StageTimerData&) { ++calls; });
    s.addStageEnterFrameListener(f, 1000, 2);
    frames(40, 50);
    ASSERT_EQ(calls, 2);
    ASSERT_EQ(timer->recordOf(f)->last, -1) << "finished";

    s.addStageEnterFrameListener(f, 500, 1);
    const auto r = timer->recordOf(f);
    EXPECT_EQ(r->delay, 500);
    EXPECT_EQ(r->last, now());
    EXPECT_EQ(r->currentCount, 0);
    EXPECT_EQ(r->repeatCount, 1);
    s.addStageEnterFrameListener(f);  // delay 0: the record stays as it is
    EXPECT_EQ(timer->recordOf(f), r);
    EXPECT_EQ(r->delay, 500);
    EXPECT_EQ(timer->size(), 1u) << "one record per function";
    frames(20, 50);
    EXPECT_EQ(calls, 3);
}

TEST_F(StageTimerTest, AFunctionWhoseObjectIsGoneIsDroppedAsIfRemoved) {
    struct Counter : rt::Object {
        int n = 0;
        void tick() { ++n; }
    };
    auto counter = std::make_shared<Counter>();
    rt::Function f = rt::fn(counter.get(), &Counter::tick);
    s.addStageEnterFrameListener(f);
    frames(2);
    ASSERT_EQ(counter->n, 1);
    counter.reset();
    frames(4);
    EXPECT_FALSE(s.hasStageEnterFrameListener(f));
    EXPECT_EQ(timer->size(), 0u);
}

TEST_F(StageTimerTest, WithoutAServiceRegisteringIsAnError) {
    s.setStageTimerService(nullptr);
    EXPECT_THROW(s.addStageEnterFrameListener(rt::fn([] {})), rt::Error);
    EXPECT_FALSE(s.hasStageEnterFrameListener(rt::fn([] {})));
}

}  // namespace
