// Hostile scripts through the server's script bridge in the game: the client logs in to the test
// servers and enters the sample town; the sandbox scenario (devserver/SandboxScenario.h) sends a
// join of 1 MiB separators, shared arrays that would expand to 2^40 elements and 15 commands
// that make cycles, while heartbeats that ask for an answer go out. The two hostile scripts end
// with the limit error (reported as every failed command is), the client answers every
// heartbeat and its memory after the last command is within 32 MB of before the first. The
// answers' timing is reported, not checked (the sanitizers' build runs the scripts far slower
// than the game).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "ascript/parser/Script.h"
#include "devserver/SandboxScenario.h"
#include "devserver/ScriptService.h"
#include "support/HeapBytes.h"
#include "support/UncaughtCapture.h"
#include "support/map/TownSessionFixture.h"

namespace {

using ascript::parser::Script;

class ScriptSandboxEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        startSession({sampleTown()}, devserver::WorldOptions{});
        Game::create();
        scripts = std::make_unique<devserver::ScriptService>(game);
        // As the game's start does.
        Script::init(rt::Value(std::static_pointer_cast<rt::Object>(stage->root())));
    }
    void TearDown() override {
        scripts.reset();
        Script::reset();
        TownSessionFixture::TearDown();
    }

    std::unique_ptr<devserver::ScriptService> scripts;
};

TEST_F(ScriptSandboxEndToEnd, HostileScriptsEndWhileTheClientAnswersAndTheirMemoryGoes) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame() && worldService->waitForStep("ready", std::chrono::milliseconds(0)); }));
    testsupport::UncaughtCapture uncaught;
    const size_t before = testsupport::heapBytes();

    devserver::SandboxScenario scenario(*login, *scripts, devserver::sandboxScripts(15));
    ASSERT_TRUE(frames([&] { return scenario.finished(); }, 200000));
    const devserver::SandboxReport report = scenario.report();
    const size_t after = testsupport::heapBytes();

    EXPECT_EQ(report.scriptsSent, 18);
    EXPECT_GT(report.beatsSent, 10);
    EXPECT_EQ(report.beatsAnswered, report.beatsSent);
    RecordProperty("longestGapMs", static_cast<int>(report.longestGap.count()));
    RecordProperty("slowestAnswerMs", static_cast<int>(report.slowestAnswer.count()));
    RecordProperty("heapGrowthKiB", static_cast<int>((static_cast<long long>(after) - static_cast<long long>(before)) / 1024));
    ASSERT_EQ(uncaught.messages().size(), 2u);
    for (const std::string& m : uncaught.messages()) EXPECT_TRUE(m.starts_with("script limit: more than ")) << m;
    EXPECT_EQ(Script::eval("cycles").toNumber(), 15);
    EXPECT_LT(after, before + (size_t{32} << 20));
}

}  // namespace
