// The phone-service substitute host: which contexts open, exact names, status events from other
// threads, scripting, and the error-output capture behind the device log.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/ErrorOutputCapture.h"
#include "rt/ExtensionContext.h"
#include "rt/ExtensionHost.h"
#include "rt/FrameDriver.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/StatusEvent.h"

namespace {

constexpr const char* kId = "test.echo";

// A substitute with two functions: "echo" answers its argument ("failed" when scripted to
// fail); "burst" queues n "tick" events from the background thread before it returns.
class EchoSubstitute : public rt::ExtensionSubstitute {
public:
    std::string extensionID() const override { return kId; }
    std::string settingsSection() const override { return "echo"; }
    bool serves(rt::PlatformKind kind) const override { return kind == rt::PlatformKind::IOS; }
    void initialize() override { ++initialized; }
    std::vector<rt::NamedFunction> contextInitialized(rt::ExtensionContext&) override {
        ++contexts;
        return {{"echo",
                 [](rt::NativeCall& c) { return c.failing() ? rt::Value("failed") : c.arg(0); }},
                {"burst", [](rt::NativeCall& c) {
                     const int n = c.arg(0).toInt();
                     auto& host = rt::ExtensionHost::instance();
                     host.runInBackground([n] {
                         for (int i = 0; i < n; ++i)
                             rt::ExtensionHost::instance().dispatchStatusEventAsync(kId, "tick",
                                                                                    std::to_string(i));
                     });
                     host.drainBackground();  // queued before the call returns
                     return rt::Value::null();
                 }}};
    }
    void contextFinalized(rt::ExtensionContext&) override { ++finalized; }

    int initialized = 0;
    int contexts = 0;
    int finalized = 0;
};

// Records the status events a context receives.
struct Listener {
    std::vector<std::string> seen;
    rt::Function fn = rt::fn([this](rt::StatusEvent& e) { seen.push_back(e.code + ":" + e.level); });
};

class ExtensionHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Settings::setCurrent(rt::Settings());
        rt::PlatformProfile::setCurrent(rt::PlatformProfile(rt::PlatformKind::IOS));
        rt::ExtensionHost::instance().registerSubstitute(substitute);
    }
    void TearDown() override { rt::PlatformProfile::reset(); }

    std::shared_ptr<EchoSubstitute> substitute = std::make_shared<EchoSubstitute>();
    rt::FrameDriver driver;
};

TEST_F(ExtensionHostTest, ContextsOpenOnlyWhereTheSubstituteIsEnabled) {
    struct Case {
        rt::PlatformKind kind;
        const char* settings;
        const char* id;
        bool opens;
    };
    const Case cases[] = {
        {rt::PlatformKind::IOS, "{}", kId, true},
        {rt::PlatformKind::IOS, R"({"echo":{"enabled":true}})", kId, true},
        {rt::PlatformKind::IOS, R"({"echo":{"enabled":false}})", kId, false},
        {rt::PlatformKind::Desktop, "{}", kId, false},
        {rt::PlatformKind::Android, "{}", kId, false},
        {rt::PlatformKind::IOS, "{}", "test.other", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " " + c.id);
        rt::Settings::setCurrent(rt::Settings::loadFromText(c.settings));
        rt::PlatformProfile::setCurrent(rt::PlatformProfile(c.kind));
        EXPECT_EQ(rt::ExtensionContext::createExtensionContext(c.id) != nullptr, c.opens);
    }
    // The initializer ran once, before the first context.
    EXPECT_EQ(substitute->initialized, 1);
    EXPECT_EQ(substitute->contexts, 2);
}

TEST_F(ExtensionHostTest, NamesMatchExactlyCallsAreRecordedAndDisposeEndsTheContext) {
    auto context = rt::ExtensionContext::createExtensionContext(kId);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->call("echo", 5).toInt(), 5);
    EXPECT_TRUE(context->call("echo").isNull());  // a missing argument, no result
    try {
        context->call("Echo", 5);
        FAIL() << "a name of another case was found";
    } catch (const rt::ArgumentError& e) {
        EXPECT_EQ(e.errorID(), 3500);
    }
    const auto& calls = rt::ExtensionHost::instance().calls(kId);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "echo");
    EXPECT_EQ(calls[0].args.at(0).toInt(), 5);

    context->dispose();
    context->dispose();
    EXPECT_EQ(substitute->finalized, 1);
    EXPECT_THROW(context->call("echo", 1), rt::Error);
}

TEST_F(ExtensionHostTest, BackgroundEventsArriveOnTheLoopInOrderNeverInsideTheCall) {
    auto context = rt::ExtensionContext::createExtensionContext(kId);
    Listener l;
    context->addEventListener(rt::StatusEvent::STATUS, l.fn);
    // A listener that calls again: what that call queues waits for a later turn.
    bool again = true;
    context->addEventListener(rt::StatusEvent::STATUS, rt::fn([&](rt::StatusEvent& e) {
        if (again && e.level == "2") {
            again = false;
            context->call("burst", 1);
            EXPECT_EQ(l.seen.size(), 3u);
        }
    }));
    context->call("burst", 3);
    EXPECT_TRUE(l.seen.empty());
    driver.turn();
    EXPECT_EQ(l.seen, (std::vector<std::string>{"tick:0", "tick:1", "tick:2"}));
    driver.turn();
    EXPECT_EQ(l.seen.back(), "tick:0");
    EXPECT_EQ(l.seen.size(), 4u);
}

TEST_F(ExtensionHostTest, EventsGoToTheStoredContextAndAreDroppedWithoutOne) {
    auto& host = rt::ExtensionHost::instance();
    host.dispatchStatusEventAsync(kId, "early", "");  // no context yet: dropped
    auto first = rt::ExtensionContext::createExtensionContext(kId);
    auto second = rt::ExtensionContext::createExtensionContext(kId);
    Listener a, b;
    first->addEventListener(rt::StatusEvent::STATUS, a.fn);
    second->addEventListener(rt::StatusEvent::STATUS, b.fn);
    host.dispatchStatusEventAsync(kId, "one", "");
    driver.turn();
    EXPECT_TRUE(a.seen.empty());
    EXPECT_EQ(b.seen, std::vector<std::string>{"one:"});

    host.dispatchStatusEventAsync(kId, "queued", "");
    second->dispose();  // a disposed context receives nothing, not even what was queued
    host.dispatchStatusEventAsync(kId, "after", "");
    driver.turn();
    EXPECT_TRUE(a.seen.empty());
    EXPECT_EQ(b.seen.size(), 1u);
}

TEST_F(ExtensionHostTest, TestsAndSettingsScriptTheAnswers) {
    auto& host = rt::ExtensionHost::instance();
    auto context = rt::ExtensionContext::createExtensionContext(kId);
    host.script(kId, "echo", rt::ScriptStep::answering(7));
    host.script(kId, "echo", rt::ScriptStep::failing());
    host.script(kId, "echo", rt::ScriptStep::silent());
    host.script(kId, "echo", rt::ScriptStep::throwing("boom"));
    EXPECT_EQ(context->call("echo", 1).toInt(), 7);
    EXPECT_EQ(context->call("echo", 1).toString(), "failed");
    EXPECT_TRUE(context->call("echo", 1).isNull());
    try {
        context->call("echo", 1);
        FAIL() << "no throw";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), "boom");
    }
    EXPECT_EQ(context->call("echo", 1).toInt(), 1);  // the script is used up
    EXPECT_EQ(host.callsOf(kId, "echo").size(), 5u);

    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"echo":{"native":{"echo":"fixed"}}})"));
    EXPECT_EQ(context->call("echo", 1).toString(), "fixed");
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"echo":{"native":{"raise":["echo"]}}})"));
    EXPECT_THROW(context->call("echo", 1), rt::Error);
}

TEST(NativeArray, AnItemThatFailsLeavesTheLastSlotUnset) {
    auto a = rt::buildNativeArray(3, [](size_t i, rt::Value& out) {
        if (i == 1) return 3;
        out = rt::Value(static_cast<int>(i * 10));
        return 0;
    });
    EXPECT_EQ(a->length(), 3u);
    EXPECT_EQ(a->get(0).toInt(), 0);
    EXPECT_EQ(a->get(1).toInt(), 20);
    EXPECT_TRUE(a->get(2).isUndefined());
}

TEST(ErrorOutputCapture, UTF8SequencesCutByAReadWait) {
    struct Case {
        std::string bytes;
        size_t complete;
    };
    const std::string zhong = "\xE4\xB8\xAD";  // 中
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"a" + zhong, 4},
        {"a" + zhong.substr(0, 1), 1},
        {"a" + zhong.substr(0, 2), 1},
        {"\xF0\x9F\x98", 0},        // three bytes of a four-byte character
        {"\xF0\x9F\x98\x80", 4},    // all four
        {"a\x80\x80\x80", 4},       // stray continuation bytes pass as they are
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::ErrorOutputCapture::completeUtf8Prefix(c.bytes), c.complete) << c.bytes;
}

TEST(ErrorOutputCapture, ForwardsOnlyWhatWasNewlyWrittenInWholeCharacters) {
    // Capture a descriptor of our own, standing in for the error output.
    const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::mutex mu;
    std::vector<std::string> chunks;
    auto seen = [&] {
        std::lock_guard<std::mutex> lock(mu);
        return chunks;
    };
    auto waitFor = [&](size_t n) {
        for (int i = 0; i < 500 && seen().size() < n; ++i) ::usleep(2000);
        return seen();
    };
    {
        rt::ErrorOutputCapture capture(fd, [&](std::string text) {
            std::lock_guard<std::mutex> lock(mu);
            chunks.push_back(std::move(text));
        });
        ASSERT_TRUE(capture.running());
        ASSERT_EQ(::write(fd, "first\n", 6), 6);
        EXPECT_EQ(waitFor(1), std::vector<std::string>{"first\n"});
        ASSERT_EQ(::write(fd, "second \xE4\xB8", 9), 9);  // a character cut in two
        waitFor(2);
        ASSERT_EQ(::write(fd, "\xAD\n", 2), 2);
        const auto got = waitFor(3);
        std::string joined;
        for (size_t i = 1; i < got.size(); ++i) joined += got[i];
        EXPECT_EQ(joined, "second \xE4\xB8\xAD\n");
        EXPECT_EQ(got.at(1), "second ");
    }
    // Stopped: the descriptor writes where it did before, and nothing more is forwarded.
    EXPECT_EQ(::write(fd, "x", 1), 1);
    EXPECT_EQ(seen().size(), 3u);
    ::close(fd);
}

}  // namespace
