/*
 * Runs workers on their own threads and checks them, and the message channels that link them to
 * the main thread, from the outside. The first fixture registers a module whose EchoWorker lives
 * inside the started worker, hands it two channels through shared properties, and collects replies
 * while the main loop is turned by hand. A request goes out on one channel, its "type" field picks
 * the reaction, and the reply comes back on the other. Channels must be shared before the worker
 * starts, because it reads them once. The second fixture connects the main thread to itself, so
 * copying, refusal, limits and closing are tested without a second thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/CurrentLoop.h"
#include "rt/DeepCopy.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "rt/MainLoop.h"
#include "rt/MessageChannel.h"
#include "rt/Timer.h"
#include "rt/TimerQueue.h"
#include "rt/UncaughtErrorEvent.h"
#include "rt/Worker.h"
#include "rt/WorkerDomain.h"
#include "support/LogCapture.h"
#include "support/UncaughtCapture.h"
#include "support/Wait.h"

namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// The key under which SetUp registers the factory and createWorker finds it. The worker also takes
// it as its name.
constexpr const char* kEchoModule = "test/echoworker.swf";

// The type picks the branch in EchoWorker::onMessage on the way in and identifies the reply on the
// way out. Callers add further fields such as "n" or "count" before they send it.
rt::Value message(std::string_view type) {
    rt::Value m = rt::Value::newObject();
    m.set("type", type);
    return m;
}

// The test worker: takes its channels from the shared properties "in" and "out", says hello,
// then answers each request on "in" by its type.
class EchoWorker : public rt::EventDispatcher {
public:
    // Called by the module factory on the worker's side, so current() is the new worker and not
    // the main one. The request listener is in place before the hello goes out, so a test that has
    // seen "init" can send requests at once.
    void init() {
        auto self = rt::Worker::current();
        in_ = self->getSharedChannel("in");
        out_ = self->getSharedChannel("out");
        if (!in_ || !out_) return;  // started without channels: it only runs
        in_->addEventListener("channelMessage", rt::fn(this, &EchoWorker::onMessage));
        // Turns an error that escaped a handler into a "caught" reply, which lets the main thread
        // observe it. An event without an error object gives an empty text.
        self->uncaughtErrorEvents()->addEventListener(
            "uncaughtError", rt::fn(this, [this](rt::UncaughtErrorEvent& e) {
                reply("caught", e.error ? e.error->message() : "");
            }));
        rt::Value hello = message("init");
        hello.set("primordial", self->isPrimordial());
        hello.set("state", self->state());
        hello.set("config", self->getSharedProperty("config"));
        out_->send(hello);
    }

private:
    // Nests the value under "value", so a whole received message can be carried back without
    // mixing its "type" with that of the reply.
    void reply(std::string_view type, rt::Value value = rt::Value()) {
        rt::Value m = message(type);
        m.set("value", value);
        out_->send(m);
    }

    // Takes one message per event, except that "block" takes a second one. That message's own
    // event then finds the queue empty, which is what the early return is for.
    void onMessage() {
        if (!in_->messageAvailable()) return;
        rt::Value m = in_->receive();
        const std::string type = m["type"].toString();
        if (type == "echo") {
            // The message goes back whole, so extra fields such as "n" survive the round trip and
            // let a test match answers to requests.
            out_->send(m);
        } else if (type == "throw") {
            // Leaves the handler through the event dispatch and comes back as a "caught" reply
            // through the listener added in init.
            throw rt::Error("boom inside the worker");
        } else if (type == "flood") {
            // Sends all replies within one handler call, numbered from 0, which builds up a
            // backlog for the terminate test.
            for (int i = 0; i < m["count"].toInt(); ++i) reply("flood", i);
        } else if (type == "ticker") {
            // Kept in a member so the timer outlives this call. It sends no reply of its own;
            // "ticks" asks for the count.
            ticker_ = std::make_shared<rt::Timer>(1);
            ticker_->addEventListener("timer", rt::fn(this, [this] { ++ticks_; }));
            ticker_->start();
        } else if (type == "ticks") {
            reply("ticks", ticks_);
        } else if (type == "later") {
            rt::setTimeout(rt::fn(this, [this] { reply("later"); }), m["ms"].toNumber());
        } else if (type == "loop") {
            // The poller only counts. The posted call reports isMain() from wherever it really
            // runs, so a false value shows it stayed off the main thread.
            poller_ = rt::CurrentLoop::addPoller("test poller", [this] { ++polls_; });
            rt::CurrentLoop::post([this] { reply("posted", rt::CurrentLoop::isMain()); });
        } else if (type == "polls") {
            // Removing the poller before reading the count freezes it, so a second "polls" request
            // must report the same number. That second request passes an id that is already gone.
            rt::CurrentLoop::removePoller(poller_);
            reply("polls", polls_);
        } else if (type == "block") {
            // Holds the handler until another message is there, then sends that message back
            // inside "value".
            reply("unblocked", in_->receive(true));
        }
    }

    // If either channel is null, init adds no listeners, so onMessage and reply can use both
    // without checking.
    std::shared_ptr<rt::MessageChannel> in_;
    std::shared_ptr<rt::MessageChannel> out_;
    std::shared_ptr<rt::Timer> ticker_;
    // The counters and the poller id are touched only by handlers on the worker's own loop, so
    // they need no lock. Tests read them through replies.
    int ticks_ = 0;
    int poller_ = 0;
    int polls_ = 0;
};

// The main loop moves only when the driver turns it, so replies wait in the channel until a test
// asks for them.
class WorkerTest : public ::testing::Test {
protected:
    rt::FrameDriver driver;
    std::shared_ptr<rt::Worker> worker;
    // Named from the main thread's side: toWorker is the worker's "in" and fromWorker its "out".
    std::shared_ptr<rt::MessageChannel> toWorker;
    std::shared_ptr<rt::MessageChannel> fromWorker;
    // Filled in step with replyTurns: replyTurns[i] is the loop turn in which replies[i] was
    // received. replyEvents can run ahead of both, as it also counts an event that finds no
    // message.
    std::vector<rt::Value> replies;
    std::vector<uint64_t> replyTurns;
    int replyEvents = 0;

    // Each call of the factory makes a new EchoWorker and runs init before returning it, so the
    // hello is sent while the factory is still running.
    void SetUp() override {
        rt::registerWorkerModule(kEchoModule, [] {
            auto w = std::make_shared<EchoWorker>();
            w->init();
            return w;
        });
    }

    // Ends the workers while the fixture's members still exist, before the driver and the channels
    // are destroyed.
    void TearDown() override {
        // No worker thread outlives its test.
        EXPECT_TRUE(rt::WorkerDomain::terminateAll(5000));
        EXPECT_EQ(rt::WorkerDomain::liveCount(), 0u);
    }

    // The order matters: both channels and the config must be set before start, because init reads
    // them once. A channel is created on the sending side and takes the receiver as its argument.
    void startEcho(const rt::Value& config = rt::Value()) {
        auto main = rt::Worker::current();
        worker = rt::WorkerDomain::createWorker(kEchoModule);
        toWorker = main->createMessageChannel(worker);
        fromWorker = worker->createMessageChannel(main);
        // Counts the event before looking for a message, so tests can compare the number of events
        // with the number of messages.
        fromWorker->addEventListener("channelMessage", rt::fn([this] {
            ++replyEvents;
            if (!fromWorker->messageAvailable()) return;
            replies.push_back(fromWorker->receive());
            replyTurns.push_back(driver.loop().turnCount());
        }));
        worker->setSharedProperty("in", rt::Value(toWorker));
        worker->setSharedProperty("out", rt::Value(fromWorker));
        worker->setSharedProperty("config", config);
        worker->start();
    }

    // The turn limit makes a worker that never answers fail the test instead of hanging it. With
    // the default of 2000 turns and 2 ms each, that is about 4 seconds.
    bool waitFor(const std::function<bool()>& done, int maxTurns = 2000) {
        return testsupport::waitFor(driver, done, maxTurns, 2ms);
    }
    // Waits for at least n replies. More may arrive in the same turn, so a test that needs an
    // exact count checks it itself.
    bool waitForReplies(size_t n) {
        return waitFor([&] { return replies.size() >= n; });
    }
    // at() turns a missing reply into an exception instead of a read past the end.
    std::string replyType(size_t i) const { return replies.at(i)["type"].toString(); }
};

TEST_F(WorkerTest, AnswersArriveOnLaterTurnsInSendOrder) {
    rt::Value config = rt::Value::newObject();
    config.set("cdn", "http://cdn.test/");
    startEcho(config);
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(replyType(0), "init");
    EXPECT_FALSE(replies[0]["primordial"].toBoolean());
    EXPECT_EQ(replies[0]["state"].toString(), "running");
    EXPECT_EQ(replies[0]["config"]["cdn"].toString(), "http://cdn.test/");
    EXPECT_TRUE(rt::Worker::current()->isPrimordial());
    EXPECT_EQ(rt::Worker::current()->state(), "running");

    constexpr int kCount = 300;
    // The turn in which all the requests are sent. Every answer must be recorded in a later one.
    const uint64_t sendTurn = driver.loop().turnCount();
    for (int i = 0; i < kCount; ++i) {
        rt::Value m = message("echo");
        m.set("n", i);
        ASSERT_TRUE(toWorker->send(m));
    }
    // The loop has not turned since the sends, so even answers the worker has already queued are
    // not seen yet. Only the "init" reply is there.
    EXPECT_EQ(replies.size(), 1u);
    // Index 0 holds "init", so echo i sits at 1 + i and the last of the 300 at index 300.
    ASSERT_TRUE(waitForReplies(1 + kCount));
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(replies[1 + i]["n"].toInt(), i);
        EXPECT_GT(replyTurns[1 + i], sendTurn);
    }
    EXPECT_EQ(replyEvents, 1 + kCount);  // one event per message
}

// state() changes at once, while the "workerState" event waits for a later turn of the main loop.
// The listener records the state it reads when the event runs, not the state at the time of the
// change.
TEST_F(WorkerTest, StateChangesAreAnnouncedOnLaterTurns) {
    std::vector<std::string> seen;
    auto watch = [&](const std::shared_ptr<rt::Worker>& w) {
        // The listener belongs to the worker, so capturing the shared pointer would make the
        // worker keep itself alive.
        rt::Worker* raw = w.get();
        w->addEventListener("workerState",
                            rt::fn([&seen, raw] { seen.emplace_back(raw->state()); }));
    };
    // Created without startEcho, so it has no channels: init returns early and the worker only
    // runs.
    worker = rt::WorkerDomain::createWorker(kEchoModule);
    watch(worker);
    EXPECT_EQ(worker->state(), "new");
    EXPECT_EQ(worker->name(), kEchoModule);
    worker->start();
    EXPECT_EQ(worker->state(), "running");
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(waitFor([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen[0], "running");

    EXPECT_TRUE(worker->terminate());
    EXPECT_EQ(worker->state(), "terminated");
    // Only the first call reports success; terminating again returns false.
    EXPECT_FALSE(worker->terminate());
    EXPECT_EQ(seen.size(), 1u);
    ASSERT_TRUE(waitFor([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1], "terminated");
    EXPECT_TRUE(worker->waitForExit(5000));
    // Extra turns would bring out a second announcement if there were one.
    driver.turns(5);
    EXPECT_EQ(seen.size(), 2u);
    worker->start();  // a terminated worker does not start again
    EXPECT_EQ(worker->state(), "terminated");

    // Started and terminated in one turn: only the state it ended in is announced.
    seen.clear();
    auto brief = rt::WorkerDomain::createWorker(kEchoModule);
    watch(brief);
    brief->start();
    brief->terminate();
    driver.turns(5);
    EXPECT_EQ(seen, std::vector<std::string>{"terminated"});
    // The primordial worker cannot be terminated, not even by itself.
    EXPECT_FALSE(rt::Worker::current()->terminate());
}

TEST_F(WorkerTest, TerminateDropsPendingMessagesAndEndsTheThread) {
    startEcho();
    ASSERT_TRUE(waitForReplies(1));
    rt::Value flood = message("flood");
    flood.set("count", 500);
    ASSERT_TRUE(toWorker->send(flood));
    // Let the worker queue its answers without turning the main loop.
    for (int i = 0; i < 1000 && !fromWorker->messageAvailable(); ++i)
        std::this_thread::sleep_for(2ms);
    // One queued reply is enough. The worker may still be sending the rest of the 500, so
    // terminate can land in the middle of the flood.
    ASSERT_TRUE(fromWorker->messageAvailable());

    EXPECT_TRUE(worker->terminate());
    // Both channels are closed and emptied by the terminate call itself. The thread may still be
    // winding down, as waitForExit comes only later.
    EXPECT_FALSE(fromWorker->messageAvailable());
    EXPECT_EQ(fromWorker->state(), "closed");
    EXPECT_EQ(toWorker->state(), "closed");
    EXPECT_FALSE(toWorker->send(message("echo")));
    const int events = replyEvents;
    driver.turns(20);
    EXPECT_EQ(replyEvents, events);  // nothing queued before the terminate is announced
    EXPECT_TRUE(worker->waitForExit(5000));
    EXPECT_EQ(rt::WorkerDomain::liveCount(), 0u);
}

TEST_F(WorkerTest, ErrorInsideTheWorkerGoesToItsOwnDispatcherAndItAnswersOn) {
    // Both captures are set up before the worker starts, so nothing it reports can be missed.
    testsupport::UncaughtCapture mainErrors;
    testsupport::LogCapture log;
    startEcho();
    ASSERT_TRUE(waitForReplies(1));
    toWorker->send(message("throw"));
    rt::Value echo = message("echo");
    echo.set("n", 7);
    // Sent without waiting for the error, so an echo coming back proves that the worker's loop
    // outlived the exception.
    toWorker->send(echo);
    // The three are "init", "caught" and "echo", in that order.
    ASSERT_TRUE(waitForReplies(3));
    EXPECT_EQ(replyType(1), "caught");
    EXPECT_EQ(replies[1]["value"].toString(), "boom inside the worker");
    EXPECT_EQ(replyType(2), "echo");
    EXPECT_EQ(replies[2]["n"].toInt(), 7);
    EXPECT_TRUE(mainErrors.reports().empty());
    // Logged by the worker before it handled the next message.
    EXPECT_TRUE(log.hasError("boom inside the worker"));
}

TEST_F(WorkerTest, TimersRunInsideTheWorkerAndA1msTimerNeverSpins) {
    startEcho();
    ASSERT_TRUE(waitForReplies(1));
    rt::Value later = message("later");
    later.set("ms", 100);
    toWorker->send(later);
    // The ticker answers nothing, so the second reply has to come from the timeout set just
    // before.
    toWorker->send(message("ticker"));
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(replyType(1), "later");

    // Count the worker's turns over a real-time window: with the test clock standing still the
    // timer is always 1 ms away; with the clock moving on every read it is always due. Either
    // way turns are at least 1 ms apart.
    for (int64_t step : {0, 1}) {
        SCOPED_TRACE(step);
        driver.clock().setAutoAdvance(step);
        const auto t0 = Steady::now();
        const uint64_t turns0 = worker->turnCount();
        std::this_thread::sleep_for(60ms);
        const uint64_t turns1 = worker->turnCount();
        // The clock is read before the first count and again after the second, so the measured
        // time can only be longer than the window between the counts. A slow machine therefore
        // cannot make the bound too tight.
        const double elapsedMs =
            std::chrono::duration<double, std::milli>(Steady::now() - t0).count();
        // The extra turn covers both edges of the window: turns 1 ms apart fit 61 times into 60 ms
        // when one falls on each end.
        EXPECT_LE(static_cast<double>(turns1 - turns0), elapsedMs + 1.0);
    }
    driver.clock().setAutoAdvance(0);

    toWorker->send(message("ticks"));
    ASSERT_TRUE(waitForReplies(3));
    EXPECT_EQ(replyType(2), "ticks");
    // How often the timer fired depends on scheduling, so the test only asks that it fired at all.
    EXPECT_GT(replies[2]["value"].toInt(), 0);
}

TEST_F(WorkerTest, LoopWorkStartedInsideAWorkerStaysOnItsThread) {
    startEcho();
    ASSERT_TRUE(waitForReplies(1));
    toWorker->send(message("loop"));
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(replyType(1), "posted");
    EXPECT_FALSE(replies[1]["value"].toBoolean());
    // Gives the worker real time to poll. The main loop stands still meanwhile, so the polls
    // cannot come from there.
    std::this_thread::sleep_for(20ms);
    toWorker->send(message("polls"));
    toWorker->send(message("polls"));  // after the poller was removed
    ASSERT_TRUE(waitForReplies(4));
    // Replies 2 and 3 answer the two "polls" requests; 0 is "init" and 1 is "posted".
    EXPECT_GT(replies[2]["value"].toInt(), 0);
    EXPECT_EQ(replies[3]["value"].toInt(), replies[2]["value"].toInt());
    EXPECT_TRUE(rt::CurrentLoop::isMain());
}

TEST_F(WorkerTest, BlockingReceiveTakesTheNextMessageAndEndsOnTerminate) {
    startEcho();
    ASSERT_TRUE(waitForReplies(1));
    toWorker->send(message("block"));
    rt::Value echo = message("echo");
    echo.set("n", 3);
    // The blocked handler takes this message itself, so it returns nested in an "unblocked" reply
    // and not as an echo.
    toWorker->send(echo);
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(replyType(1), "unblocked");
    EXPECT_EQ(replies[1]["value"]["n"].toInt(), 3);
    driver.turns(10);  // the second message's event found the queue empty: no echo
    EXPECT_EQ(replies.size(), 2u);

    // A worker blocked in receive still ends when terminated.
    toWorker->send(message("block"));
    // Time for the worker to enter the blocking receive. No further message is sent, so only
    // terminate can release it.
    std::this_thread::sleep_for(20ms);
    worker->terminate();
    EXPECT_TRUE(worker->waitForExit(5000));
}

TEST_F(WorkerTest, SharedPropertiesCopyValuesAndShareChannels) {
    // This worker is never started: shared properties can already be set and read in the "new"
    // state.
    worker = rt::WorkerDomain::createWorker(kEchoModule);
    rt::Value config = rt::Value::newObject();
    config.set("list", rt::Value::newArray({1, 2}));
    worker->setSharedProperty("config", config);
    // Changes the original after it was stored. The property must still read 1 at index 0, which
    // shows the copy is made when it is set.
    config["list"].set(0, 9);
    rt::Value a = worker->getSharedProperty("config");
    rt::Value b = worker->getSharedProperty("config");
    EXPECT_EQ(a["list"][0].toInt(), 1);
    EXPECT_NE(a.sharedObject(), b.sharedObject());  // a new copy on every read
    EXPECT_TRUE(worker->getSharedProperty("missing").isUndefined());

    auto channel = rt::Worker::current()->createMessageChannel(worker);
    worker->setSharedProperty("in", rt::Value(channel));
    // Channels are the exception to copying: both ways of reading give back the very same object.
    EXPECT_EQ(worker->getSharedChannel("in"), channel);
    EXPECT_EQ(worker->getSharedProperty("in").instanceAs<rt::MessageChannel>(), channel);
    // A property that holds something other than a channel reads as null here and does not throw.
    EXPECT_EQ(worker->getSharedChannel("config"), nullptr);
    EXPECT_THROW(worker->setSharedProperty("f", rt::Value(rt::fn([] {}))), rt::ArgumentError);
}

TEST_F(WorkerTest, WithoutSupportOrModuleNoWorkerIsCreated) {
    EXPECT_TRUE(rt::WorkerDomain::isSupported());
    EXPECT_THROW(rt::WorkerDomain::createWorker("workerswfs/missing.swf"), rt::ArgumentError);
    // The switch belongs to the whole domain and not to this fixture, so it must be on again
    // before the test ends or later tests could not create workers.
    rt::WorkerDomain::setSupported(false);
    EXPECT_FALSE(rt::WorkerDomain::isSupported());
    EXPECT_THROW(rt::WorkerDomain::createWorker(kEchoModule), rt::Error);
    rt::WorkerDomain::setSupported(true);
    EXPECT_TRUE(rt::hasWorkerModule(kEchoModule));
}

// Channels from the main thread to itself: the copying and queueing rules without threads.
class ChannelTest : public ::testing::Test {
protected:
    rt::FrameDriver driver;
    // Must stay declared before channel, whose initializer uses it.
    std::shared_ptr<rt::Worker> self = rt::Worker::current();
    std::shared_ptr<rt::MessageChannel> channel = self->createMessageChannel(self);
};

// A class with its own fields, used to check that a copy keeps both type and values. The names
// given to the visitor must match those assignField accepts, or a value would not find its way
// back.
class Note : public rt::Object {
public:
    std::string text;
    int count = 0;
    void describeFields(rt::FieldVisitor& v) const override {
        v.field("text", text);
        v.field("count", count);
    }
    // Returns false for an unknown name and leaves the object unchanged.
    bool assignField(std::string_view name, const rt::Value& value) override {
        if (name == "text") text = value.toString();
        else if (name == "count") count = value.toInt();
        else return false;
        return true;
    }
};

// Matters only for its type, which the filter in the refusal test recognises by dynamic_cast.
class FakeDisplayObject : public rt::EventDispatcher {};

TEST_F(ChannelTest, SendCopiesAtSendTime) {
    rt::registerClass<Note>("test.Note");
    rt::Value obj = rt::Value::newObject();
    obj.set("list", rt::Value::newArray({1, 2}));
    auto bytes = std::make_shared<rt::ByteArray>();
    bytes->setEndian(rt::Endian::LITTLE);
    bytes->writeInt(0x01020304);
    bytes->writeUTFBytes("xyz");
    obj.set("bytes", rt::Value(bytes));
    auto note = std::make_shared<Note>();
    note->text = "hello";
    note->count = 3;
    obj.set("note", rt::Value(note));
    ASSERT_TRUE(channel->send(obj));

    // These changes fall between send and receive. A copy made only on receive would show 9 in the
    // list, eight bytes and the text "changed".
    obj["list"].set(0, 9);
    bytes->writeByte(0xff);
    note->text = "changed";

    rt::Value got = channel->receive();
    EXPECT_NE(got.sharedObject(), obj.sharedObject());
    EXPECT_EQ(got["list"][0].toInt(), 1);
    auto gotBytes = got["bytes"].asBytes();
    // Four bytes of the int and three of "xyz"; the byte written after the send is not among them.
    ASSERT_EQ(gotBytes->length(), 7u);
    EXPECT_EQ(gotBytes->endian(), rt::Endian::LITTLE);
    // The source stood at its end after the writes, but the copy starts at 0 and can be read
    // straight away.
    EXPECT_EQ(gotBytes->position(), 0u);
    // Also proves that the byte order travelled: the same bytes read as big endian would give
    // 0x04030201.
    EXPECT_EQ(gotBytes->readInt(), 0x01020304);
    auto gotNote = got["note"].instanceAs<Note>();
    ASSERT_NE(gotNote, nullptr);
    EXPECT_NE(gotNote, note);
    EXPECT_EQ(gotNote->text, "hello");
    EXPECT_EQ(gotNote->count, 3);
}

TEST_F(ChannelTest, WhatCannotTravelThrowsAndQueuesNothing) {
    rt::MessageChannel::rejectInstances(
        [](const rt::Object& o) { return dynamic_cast<const FakeDisplayObject*>(&o) != nullptr; });
    rt::Value fnValue(rt::fn([] {}));
    rt::Value inObject = rt::Value::newObject();
    // The function sits in an array inside an object, so the check has to go through nested
    // values.
    inObject.set("deep", rt::Value::newArray({1, fnValue}));
    rt::Value cyclic = rt::Value::newObject();
    // Refused because of the function and not because of the cycle, as the send after "f" is
    // replaced shows.
    cyclic.set("self", cyclic);
    cyclic.set("f", fnValue);
    const std::vector<rt::Value> refused = {
        fnValue,
        inObject,
        cyclic,
        rt::Value(channel),
        rt::Value(self),
        rt::Value::newArray({rt::Value(std::make_shared<FakeDisplayObject>())}),
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        try {
            channel->send(refused[i]);
            // Reached only when send did not throw, which is a failure for each of these values.
            ADD_FAILURE() << "sent";
        } catch (const rt::ArgumentError& e) {
            EXPECT_EQ(e.errorID(), 2004);
        }
    }
    cyclic.set("f", 1);
    EXPECT_TRUE(channel->send(cyclic));  // a cycle alone travels
    rt::Value copy = channel->receive();
    EXPECT_EQ(copy["self"]["self"]["f"].toInt(), 1);
    // The cycle is rebuilt inside the copy: its "self" leads back to the copy and not to the
    // original.
    EXPECT_EQ(copy["self"].sharedObject(), copy.sharedObject());
    copy.set("self", nullptr);  // break both cycles so nothing leaks
    cyclic.set("self", nullptr);

    // The limit is static and applies to all channels, so it is put back below. The 2000 bytes
    // that follow are over 1024 on their own.
    rt::MessageChannel::setMaxMessageBytes(1024);
    auto big = std::make_shared<rt::ByteArray>();
    big->setLength(2000);
    EXPECT_THROW(channel->send(rt::Value(big)), rt::RangeError);
    // Each string would fit alone, but 600 + 600 = 1200 is over 1024: the size is summed over the
    // whole message.
    EXPECT_THROW(channel->send(rt::Value::newArray({std::string(600, 'a'), std::string(600, 'b')})),
                 rt::RangeError);
    EXPECT_TRUE(channel->send(std::string(600, 'a')));
    EXPECT_EQ(channel->receive().asString().size(), 600u);
    rt::MessageChannel::setMaxMessageBytes(rt::MessageChannel::kDefaultMaxMessageBytes);
    // The two accepted messages were received, so anything left here would come from a refused
    // send.
    EXPECT_FALSE(channel->messageAvailable());
}

TEST_F(ChannelTest, OneEventPerMessageOnALaterTurnAndTheQueueRules) {
    int events = 0;
    std::vector<int> got;
    channel->addEventListener("channelMessage", rt::fn([&] {
        ++events;
        while (channel->messageAvailable()) got.push_back(channel->receive().toInt());
    }));
    for (int i = 1; i <= 3; ++i) channel->send(i);
    EXPECT_EQ(events, 0);
    driver.turn();
    EXPECT_EQ(events, 3);  // the first handler took all three; the others still ran
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));

    // Without blocking, an empty queue gives undefined and not an error.
    EXPECT_TRUE(channel->receive().isUndefined());
    EXPECT_THROW(channel->receive(true), rt::Error);  // the main thread never blocks

    // The second argument is the most messages the queue may hold. The first two sends fill it to
    // 2, the third is refused, and the same value passes once no limit is given.
    EXPECT_TRUE(channel->send(1, 2));
    EXPECT_TRUE(channel->send(2, 2));
    EXPECT_FALSE(channel->send(3, 2));  // the queue holds its limit
    EXPECT_TRUE(channel->send(3));

    // Three messages are still queued, so the channel is only "closing": it refuses new ones but
    // hands out the old. Taking the last one makes it "closed".
    channel->close();
    EXPECT_EQ(channel->state(), "closing");
    EXPECT_FALSE(channel->send(4));
    EXPECT_EQ(channel->receive().toInt(), 1);
    EXPECT_EQ(channel->receive().toInt(), 2);
    EXPECT_EQ(channel->receive().toInt(), 3);
    EXPECT_EQ(channel->state(), "closed");
    // No turn has run since the last three sends, so their events were still due when the channel
    // closed. They must not fire now.
    const int before = events;
    driver.turns(3);
    EXPECT_EQ(events, before);  // nothing is announced on a closed channel
}

}  // namespace
