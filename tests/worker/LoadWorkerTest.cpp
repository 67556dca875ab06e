#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/CurrentLoop.h"
#include "rt/FrameDriver.h"
#include "rt/MessageChannel.h"
#include "rt/Object.h"
#include "rt/Settings.h"
#include "rt/TimerQueue.h"
#include "rt/WorkerDomain.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "worker/LoadWorker.h"
#include "worker/LoadWorkerEvent.h"
#include "worker/MessageVO.h"
#include "worker/loadworker.h"

namespace {

using worker::LoadWorker;
using worker::LoadWorkerEvent;
using worker::MessageVO;

class LoadWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.installRoots();
        rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"loadWorker": {"timeoutMs": 1000}})"));
    }
    void TearDown() override {
        LoadWorker::reset();
        EXPECT_TRUE(rt::WorkerDomain::terminateAll(5000));
        rt::WorkerDomain::setSupported(true);
    }

    // A request record that counts its "loadcomplete" events.
    std::shared_ptr<MessageVO> record(const std::string& path) {
        auto vo = std::make_shared<MessageVO>();
        vo->filepath = path;
        vo->addEventListener(LoadWorkerEvent::LOADCOMPLETE, rt::fn([this, raw = vo.get()] { completed.push_back(raw); }));
        return vo;
    }
    int completions(const std::shared_ptr<MessageVO>& vo) const {
        return static_cast<int>(std::count(completed.begin(), completed.end(), vo.get()));
    }
    bool waitFor(const std::function<bool()>& done, int maxTurns = 3000) {
        return driver.runUntil(
            [&] {
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            maxTurns);
    }

    testsupport::TempDir dir;
    rt::FrameDriver driver;
    std::vector<MessageVO*> completed;
};

TEST_F(LoadWorkerTest, InitStartsTheWorkerAndCallsBackAfterTheStart) {
    testsupport::LogCapture log;
    int calls = 0;
    auto lw = LoadWorker::getMe();
    lw->init(rt::fn([&] { ++calls; }));
    EXPECT_TRUE(lw->isWorking());
    EXPECT_EQ(calls, 0);
    driver.turn(150);
    EXPECT_EQ(calls, 0);
    driver.turn(60);
    EXPECT_EQ(calls, 1);
    // Running: at once, and no second worker.
    auto first = lw->bgWorker;
    lw->init(rt::fn([&] { ++calls; }));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(lw->bgWorker, first);
    EXPECT_TRUE(std::find(log.traces().begin(), log.traces().end(), "Background worker started") !=
                log.traces().end());
}

// One request per path at a time; a load of a missing file completes with null, and a file's
// bytes arrive in the record.
TEST_F(LoadWorkerTest, RequestsCompleteOnTheirRecords) {
    auto lw = LoadWorker::getMe();
    lw->init();
    const std::string file = dir.write("storage/f.txt", "file bytes");
    auto a = record(file), b = record(file), missing = record(dir.file("storage/none.txt"));
    lw->load(a);
    lw->load(b);  // same path while a is pending: dropped
    lw->load(missing);
    ASSERT_TRUE(waitFor([&] { return completed.size() >= 2; }));
    driver.turns(20);
    EXPECT_EQ(completions(a), 1);
    EXPECT_EQ(completions(b), 0);
    EXPECT_EQ(completions(missing), 1);
    ASSERT_TRUE(a->data.isBytes());
    EXPECT_EQ(a->data.asBytes()->toString(), "file bytes");
    EXPECT_TRUE(missing->data.isNull());
    EXPECT_TRUE(lw->loadmap.empty());

    // The worker has the storage base from the start: deletes inside it work.
    dir.write("storage/gone/x.txt", "x");
    auto del = record(dir.file("storage/gone"));
    lw->deletefile(del);
    ASSERT_TRUE(waitFor([&] { return completions(del) == 1; }));
    EXPECT_EQ(del->data.toString(), "deleteok");

    // A split that fails is answered, with the text callers test for.
    auto split = record(dir.write("app/res/bad.vmpk", "no package"));
    split->resolvepath = "app:/res/bad.vmpk";
    split->data = 5;
    lw->splitvmpk(split);
    ASSERT_TRUE(waitFor([&] { return completions(split) == 1; }));
    EXPECT_EQ(split->data.toString(), "splitfailed");
}

TEST_F(LoadWorkerTest, WithoutWorkerSupportNothingStartsOrIsSent) {
    rt::WorkerDomain::setSupported(false);
    int calls = 0;
    auto lw = LoadWorker::getMe();
    lw->init(rt::fn([&] { ++calls; }));
    driver.turns(20, 50);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(lw->isWorking());
    EXPECT_EQ(lw->bgWorker, nullptr);
    auto vo = record(dir.write("storage/f.txt", "x"));
    lw->load(vo);
    lw->splitvmpk(vo);
    EXPECT_TRUE(lw->loadmap.empty());
    driver.turns(20, 100);
    EXPECT_EQ(completions(vo), 0);
}

// A worker that never answers: each request completes at the time-out with its command's
// failure value and leaves its path free.
TEST_F(LoadWorkerTest, ASilentWorkersRequestsCompleteAtTheTimeOut) {
    // The silent module stands in for the load worker during this case only.
    struct RealModuleBack {
        ~RealModuleBack() {
            rt::registerWorkerModule(std::string(worker::loadworker::kModuleName),
                                     [] { return std::make_shared<worker::loadworker>(); });
        }
    } back;
    rt::registerWorkerModule(std::string(worker::loadworker::kModuleName),
                             [] { return std::shared_ptr<rt::Object>(); });
    auto lw = LoadWorker::getMe();
    lw->init();
    ASSERT_TRUE(lw->isWorking());
    auto split = record("app:/res/p.vmpk"), load = record(dir.file("storage/f.txt"));
    split->data = 42u;
    lw->splitvmpk(split);
    lw->load(load);
    driver.turn(990);
    EXPECT_TRUE(completed.empty());
    driver.turn(20);
    EXPECT_EQ(completions(split), 1);
    EXPECT_EQ(completions(load), 1);
    EXPECT_EQ(split->data.toString(), "splitfailed");
    EXPECT_TRUE(load->data.isNull());
    EXPECT_TRUE(lw->loadmap.empty());
    lw->load(load);  // the path is free again
    EXPECT_EQ(lw->loadmap.size(), 1u);
}

// A reply that comes after its request timed out belongs to that request: it is dropped, and a
// later request of the same path gets its own reply.
TEST_F(LoadWorkerTest, AReplyAfterItsTimeOutIsNotTakenForALaterRequestOfThePath) {
    auto lw = LoadWorker::getMe();
    lw->init();
    const std::string file = dir.write("storage/f.txt", "file bytes");
    auto early = record(file), later = record(file);
    lw->extractsound(early);  // answered at once, with null: the bytes are no sound
    // The reply in the channel, with no turn of the loop to read it.
    ASSERT_TRUE(testsupport::waitWithin(testsupport::kWaitBudget, [&] { return lw->resultChannel->messageAvailable(); },
                                        [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }));
    // The reply is in, but the time-out runs before the loop reads it: a turn's timer phase.
    driver.clock().advance(1100);
    rt::TimerQueue::current().beginTurn();
    rt::TimerQueue::current().runDue();
    EXPECT_EQ(completions(early), 1);
    lw->load(later);
    ASSERT_TRUE(waitFor([&] { return completions(later) == 1; }));
    ASSERT_TRUE(later->data.isBytes());
    EXPECT_EQ(later->data.asBytes()->toString(), "file bytes");
    driver.turns(5);
    EXPECT_EQ(completions(early), 1);
    EXPECT_TRUE(lw->loadmap.empty());
}

}  // namespace
