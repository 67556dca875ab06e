// The update-files worker on its own thread, driven through UpdateWorker against the test HTTP
// server: verified downloads with retries, failures that keep the old version, the client's
// events and time-outs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "launcher/LauncherFixture.h"
#include "launcher/UpdateWorker.h"
#include "launcher/updatefilesworker.h"
#include "rt/Event.h"
#include "rt/Json.h"
#include "rt/MessageChannel.h"
#include "rt/ProgressEvent.h"
#include "rt/Worker.h"
#include "rt/WorkerDomain.h"

namespace {

using launcher::UpdateWorker;
using launcher::updatefilesworker;
namespace fs = std::filesystem;

// The listeners both record and steer the run: "init" is answered with setcdn() and checkfile(),
// "begin" with download(). A test therefore only prepares the lists and faults, calls init() and
// waits for ended().
class UpdateWorkerTest : public ::testing::Test, public launchertest::LauncherFixture {
protected:
    void SetUp() override {
        http.start();
        listen();
    }
    // Kept apart from SetUp() because a test that calls UpdateWorker::reset() has to register its
    // listeners again.
    void listen() {
        auto w = UpdateWorker::getMe();
        for (const char* type : {"init", "begin", "next", "progress", "complete", "error"})
            w->addEventListener(type, rt::fn([this](const std::shared_ptr<rt::Event>& e) {
                std::string line = e->type();
                // Events that carry progress are recorded with their two numbers, so a "begin" for
                // fifty files reads "begin 50/" followed by the total.
                if (auto* p = dynamic_cast<const rt::ProgressEvent*>(e.get()))
                    line += " " + rt::Value(p->bytesLoaded).toString() + "/" +
                            rt::Value(p->bytesTotal).toString();
                heard.push_back(line);
                if (e->type() == "init") {
                    UpdateWorker::getMe()->setcdn(http.url("/c/"));
                    UpdateWorker::getMe()->checkfile();
                }
                if (e->type() == "begin") UpdateWorker::getMe()->download();
            }));
    }
    // Looks at the last entry only, so a "complete" or "error" left over from an earlier run
    // counts as an end too.
    bool ended() const {
        return !heard.empty() && (heard.back() == "complete" || heard.back() == "error");
    }
    // Packaged list with version 1 and no files; newest list of `count` files under "ui/".
    void fiftyFiles(int count = 50) {
        dir.write("app/filesversion.json", launchertest::listBytes(R"({"ver":"1","files":{}})", true));
        std::vector<std::pair<std::string, std::string>> files;
        // Each file gets its own text, for example "file 23757" for f3 (3 * 7919), so a file
        // stored under the wrong name would be noticed.
        for (int i = 0; i < count; ++i)
            files.emplace_back("ui/f" + std::to_string(i) + ".png", "file " + std::to_string(i * 7919));
        // stored() gives a path that starts with the temporary directory, while dir.write() wants
        // one relative to it; the substr drops the directory and the slash after it.
        dir.write(stored("filesversion.json").substr(dir.path().size() + 1),
                  launchertest::listBytes(content(files, "2")));
    }
    // The version the updater has on record, which differs from the newest list's version until an
    // update succeeds.
    std::string recordVer() {
        return updatefilesworker::readList(stored("lastversion.json")).get("ver").toString();
    }
    int count(std::string_view prefix) const {
        int n = 0;
        for (const auto& h : heard) n += h.rfind(prefix, 0) == 0;
        return n;
    }

    std::vector<std::string> heard;
};

TEST_F(UpdateWorkerTest, CorruptAnswersAreFetchedAgainUntilEveryFileIsVerified) {
    fiftyFiles();
    // The final 1 limits each fault to a single answer, so a second fetch of these files gets the
    // right bytes.
    for (int i : {3, 17, 42}) http.setFault("/c/ui/f" + std::to_string(i) + ".png", devserver::HttpFault::CorruptBody, 1);
    UpdateWorker::getMe()->init();
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(heard.back(), "complete");
    EXPECT_EQ(heard[0], "init");
    EXPECT_EQ(heard[1].rfind("begin 50/", 0), 0u);
    // The position runs one past the end after the last file, and the three repeated fetches must
    // not make it do so twice.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "next 51/50"), 1);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(dir.read(stored("ui/f" + std::to_string(i) + ".png").substr(dir.path().size() + 1)),
                  "file " + std::to_string(i * 7919));
    EXPECT_EQ(recordVer(), "2");
}

TEST_F(UpdateWorkerTest, FilesCorruptEveryTimeFailTheUpdateAndAreQueuedAgainNextTime) {
    fiftyFiles();
    // With no count given the fault stays on, so every retry of these three files fails as well.
    for (int i : {3, 17, 42}) http.setFault("/c/ui/f" + std::to_string(i) + ".png", devserver::HttpFault::CorruptBody);
    UpdateWorker::getMe()->init();
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(heard.back(), "error");
    // One bad file is enough to hold the record at version 1, yet the files that did verify, such
    // as f4, are kept on disk.
    EXPECT_EQ(recordVer(), "1");
    EXPECT_FALSE(fs::exists(stored("ui/f3.png")));
    EXPECT_TRUE(fs::exists(stored("ui/f4.png")));

    // The next start: only the three are queued.
    UpdateWorker::reset();
    // Without this, ended() would see the first run's "error" and the wait would return at once.
    heard.clear();
    listen();
    for (int i : {3, 17, 42}) http.setFault("/c/ui/f" + std::to_string(i) + ".png", devserver::HttpFault::None);
    UpdateWorker::getMe()->init();
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    // Index 1 also shows that the earlier listeners are gone: if they still fired, "init" would be
    // recorded twice and stand here.
    EXPECT_EQ(heard[1].rfind("begin 3/", 0), 0u) << heard[1];
    EXPECT_EQ(heard.back(), "complete");
    EXPECT_EQ(recordVer(), "2");
}

TEST_F(UpdateWorkerTest, AStalledDownloadFailsItsAttempt) {
    // With no retries the first stalled attempt decides the result. The server's 20000 ms stall
    // outlasts the 2000 ms limit, and the worker time-out is set far beyond both, so the error
    // comes from the stall.
    useSettings(R"("update":{"retries":0,"stallMs":2000,"workerTimeoutMs":600000})");
    fiftyFiles(1);
    http.setStallTime(std::chrono::milliseconds(20000));
    http.setFault("/c/ui/f0.png", devserver::HttpFault::Stall);
    UpdateWorker::getMe()->init();
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(heard.back(), "error");
}

// Both lists hold version 1 and no files. No "begin" is raised, so the listener never calls
// download().
TEST_F(UpdateWorkerTest, NothingToFetchCompletesWithoutBegin) {
    dir.write("app/filesversion.json", launchertest::listBytes(R"({"ver":"1","files":{}})"));
    dir.write(stored("filesversion.json").substr(dir.path().size() + 1),
              launchertest::listBytes(R"({"ver":"1","files":{}})"));
    UpdateWorker::getMe()->init();
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(heard, (std::vector<std::string>{"init", "complete"}));
}

TEST_F(UpdateWorkerTest, WithoutWorkersOrAnAnswerTheClientReportsAnError) {
    // Commands before the worker runs send nothing.
    UpdateWorker::getMe()->setcdn("x");
    UpdateWorker::getMe()->checkfile();
    UpdateWorker::getMe()->download();
    EXPECT_FALSE(UpdateWorker::getMe()->isWorking());

    // Has to be switched off before init(). The single "error" expected below also proves that the
    // three early commands raised no event of their own.
    rt::WorkerDomain::setSupported(false);
    UpdateWorker::getMe()->init();
    ASSERT_TRUE(waitFor([&] { return ended(); }, 50));
    EXPECT_EQ(heard, std::vector<std::string>{"error"});
}

TEST_F(UpdateWorkerTest, ASilentWorkerGivesAnErrorAtTheTimeOut) {
    useSettings(R"("update":{"workerTimeoutMs":30000})");
    // A module that never answers, in the update worker's place.
    rt::registerWorkerModule(std::string(updatefilesworker::kModuleName),
                             [] { return std::make_shared<rt::EventDispatcher>(); });
    UpdateWorker::getMe()->init();
    ASSERT_TRUE(waitFor([&] { return ended(); }, 3000));
    EXPECT_EQ(heard, std::vector<std::string>{"error"});
    // The error must not come before the configured time-out has passed on the driver's clock.
    EXPECT_GE(driver().clock().peek(), 30000);
}

TEST_F(UpdateWorkerTest, RepliesBecomeEventsAndUnknownOnesAreIgnored) {
    // A module that answers a fixed script.
    rt::registerWorkerModule(std::string(updatefilesworker::kModuleName), [] {
        // The whole script is sent while the module is being created, before its dispatcher is
        // returned. It never says "init", so the listener sends no commands back.
        auto out = rt::Worker::current()->getSharedChannel("resultChannel");
        auto say = [&](const char* type, const char* message) {
            rt::Value m = rt::Value::newObject();
            m.set("type", rt::Value(type));
            if (message) m.set("message", rt::Value(message));
            out->send(m);
        };
        // The null message and the unknown type "hello" must both be dropped without an event and
        // without stopping the replies that follow.
        out->send(rt::Value::null());
        say("hello", nullptr);
        // The text "300/500" is split into the event's two numbers, which the listener joins again
        // as "progress 300/500".
        say("progress", "300/500");
        say("next", "4/3");
        // The worker's word "finish" reaches listeners as "complete".
        say("finish", nullptr);
        return std::make_shared<rt::EventDispatcher>();
    });
    UpdateWorker::getMe()->init();
    ASSERT_TRUE(waitFor([&] { return ended(); }, 3000));
    EXPECT_EQ(heard, (std::vector<std::string>{"progress 300/500", "next 4/3", "complete"}));
}

}  // namespace
