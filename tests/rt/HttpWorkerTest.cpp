// HTTP inside a background worker: the transfer runs on the worker's own loop and its events
// reach the worker's listeners on the worker's thread.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "devserver/HttpServer.h"
#include "rt/CurrentLoop.h"
#include "rt/FrameDriver.h"
#include "rt/MessageChannel.h"
#include "rt/URLLoader.h"
#include "rt/URLRequest.h"
#include "rt/Worker.h"
#include "rt/WorkerDomain.h"
#include "support/Wait.h"

namespace {

using namespace std::chrono_literals;

// Key that ties the two halves together: a factory is registered under this name, and createWorker
// looks the module up by the same name.
constexpr const char* kFetchModule = "test/fetchworker.swf";

// Loads the url of the shared property "config" and sends what happened on channel "out".
class FetchWorker : public rt::EventDispatcher {
public:
    // Reads both shared properties straight away, so the creator must set "out" and "config"
    // before it starts the worker. The load only begins here; its outcome arrives later through
    // one of the two listeners.
    void init() {
        auto self = rt::Worker::current();
        out_ = self->getSharedChannel("out");
        loader_ = std::make_shared<rt::URLLoader>();
        loader_->addEventListener("complete", rt::fn(this, [this] {
            const char* where = rt::CurrentLoop::isMain() ? " on main" : " on worker";
            send(loader_->data.toString() + where);
        }));
        loader_->addEventListener("ioError", rt::fn(this, [this] { send("ioError"); }));
        loader_->load(rt::URLRequest::make(self->getSharedProperty("config").toString()));
    }

private:
    // Does nothing when init found no channel under "out".
    void send(const std::string& text) {
        if (out_) out_->send(rt::Value(text));
    }
    std::shared_ptr<rt::MessageChannel> out_;
    // Held as a member because the load is still running when init returns.
    std::shared_ptr<rt::URLLoader> loader_;
};

TEST(HttpWorker, ALoadInsideAWorkerCompletesOnTheWorkersLoop) {
    rt::FrameDriver driver;
    devserver::HttpServer server;
    server.handle("GET", "/w", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("fetched");
    });
    server.start();
    rt::registerWorkerModule(kFetchModule, [] {
        auto w = std::make_shared<FetchWorker>();
        w->init();
        return w;
    });
    // The test body runs on the main thread, so this is the main worker, the receiving end of both
    // channels.
    auto main = rt::Worker::current();
    auto worker = rt::WorkerDomain::createWorker(kFetchModule);
    auto fromWorker = worker->createMessageChannel(main);
    std::vector<std::string> replies;
    fromWorker->addEventListener("channelMessage", rt::fn([&] {
        if (fromWorker->messageAvailable()) replies.push_back(fromWorker->receive().toString());
    }));
    worker->setSharedProperty("out", rt::Value(fromWorker));
    worker->setSharedProperty("config", rt::Value(server.url("/w")));
    worker->start();
    // Up to 2500 turns with a 2 ms real pause each, so about 5 s at most. Real time has to pass
    // because the transfer happens on another thread.
    testsupport::waitFor(driver, [&] { return !replies.empty(); }, 2500, 2ms, 1);
    EXPECT_EQ(replies, std::vector<std::string>{"fetched on worker"});
    EXPECT_TRUE(rt::WorkerDomain::terminateAll(5000));

    // A worker that ends with its load still running drops it quietly.
    server.setFault("/stall", devserver::HttpFault::Stall);
    // Longer than the roughly 5 s wait below, so the response is still held back when the worker
    // is ended.
    server.setStallTime(20s);
    auto second = rt::WorkerDomain::createWorker(kFetchModule);
    auto out2 = second->createMessageChannel(main);
    second->setSharedProperty("out", rt::Value(out2));
    second->setSharedProperty("config", rt::Value(server.url("/stall")));
    second->start();
    // The server already lists the "/w" request, so the path is compared too. Once "/stall" shows
    // up, the load is known to be in flight.
    testsupport::waitFor(
        driver,
        [&] { return !server.requests().empty() && server.requests().back().path == "/stall"; },
        2500, 2ms, 1);
    EXPECT_EQ(server.requests().back().path, "/stall");
    EXPECT_TRUE(rt::WorkerDomain::terminateAll(5000));
    // Nothing here takes messages from out2, so a text sent by either listener would still be
    // waiting.
    EXPECT_FALSE(out2->messageAvailable());
    server.stop();
}

}  // namespace
