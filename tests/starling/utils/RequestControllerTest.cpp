// The HTTP request helper against the test HTTP server: what goes out, what comes back, and
// that every failure ends in exactly one "ioError".
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/ClosedPort.h"
#include "devserver/HttpServer.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/ErrorEvent.h"
#include "rt/Event.h"
#include "rt/FrameDriver.h"
#include "rt/HttpTransport.h"
#include "rt/Retain.h"
#include "rt/Settings.h"
#include "rt/URLVariables.h"
#include "starling/utils/RequestController.h"
#include "support/UncaughtCapture.h"
#include "support/Wait.h"

namespace {

using namespace std::chrono_literals;
using starling::utils::RequestController;

// Compared as a whole with the Accept header the server received, so any change in the
// controller's header must be repeated here.
const char* const kAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

// What a controller's listeners heard: "complete" or "ioError <id>", and the answer read
// inside the "complete" listener.
struct Heard {
    std::vector<std::string> events;
    rt::Value data;

    // The listener captures this, so the Heard must stay alive as long as events can arrive. The
    // controller is held weakly because it owns its listeners: a shared pointer in the listener
    // would be a cycle that keeps the controller alive.
    void attach(const std::shared_ptr<RequestController>& c) {
        // One function for both types, as the game's callers do.
        auto both = rt::fn([this, weak = std::weak_ptr<RequestController>(c)](
                               const std::shared_ptr<rt::Event>& e) {
            // The error id goes into the recorded text, so a comparison of events checks the kind
            // of failure too, as in "ioError 2032".
            if (auto* x = dynamic_cast<const rt::ErrorEvent*>(e.get()))
                events.push_back(e->type() + " " + std::to_string(x->errorID));
            else
                events.push_back(e->type());
            // The answer has to be copied here, as the controller's data is null again once the
            // event is over.
            if (auto ctl = weak.lock(); ctl && e->type() == "complete") data = ctl->data();
        });
        c->addEventListener("complete", both);
        c->addEventListener("ioError", both);
    }
};

class RequestControllerTest : public ::testing::Test {
protected:
    // The current settings are shared by the whole process. They are reset on both sides of a
    // test, so a timeout set by one test does not reach another.
    void SetUp() override { rt::Settings::setCurrent(rt::Settings()); }
    void TearDown() override { rt::Settings::setCurrent(rt::Settings()); }

    // Turns the loop (1 ms of fake time per turn) until done(), for about 10 s at most.
    bool pump(const std::function<bool()>& done) {
        return testsupport::waitFor(driver, done, 10000, 1ms, 1);
    }

    // Declared before the server and therefore destroyed after it.
    rt::FrameDriver driver;
    devserver::HttpServer server;
};

TEST_F(RequestControllerTest, SendsTheQueryAndTheThreeHeadersInOrder) {
    server.handle("GET", "/list", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("servers");
    });
    server.handle("POST", "/order", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::json(R"({"ok":1})");
    });
    server.start();

    // The content type goes to the constructor, the rest to requestdata. Parameters are expected
    // in the query for a GET and in the body for a POST, with the other one empty.
    struct Case {
        std::string contentType, method, path;
        rt::Value params;
        std::string query, body, type;
    } cases[] = {
        {"", "GET", "/list", rt::Value("channel=a&ver=1.0&account=x"),
         "channel=a&ver=1.0&account=x", "", "application/x-www-form-urlencoded"},
        {"application/json", "GET", "/list", rt::Value("a=1"), "a=1", "", "application/x-www-form-urlencoded"},
        {"application/json", "POST", "/order", rt::Value(R"({"id":7})"), "", R"({"id":7})", "application/json"},
        {"", "POST", "/order", rt::Value("a=1"), "", "a=1", "application/x-www-form-urlencoded"},
    };
    for (const auto& c : cases) {
        auto ctl = std::make_shared<RequestController>(c.contentType);
        Heard heard;
        heard.attach(ctl);
        ctl->requestdata(c.method, server.url(c.path), c.params);
        ASSERT_TRUE(pump([&] { return !heard.events.empty(); })) << c.path;
        EXPECT_EQ(heard.events, std::vector<std::string>{"complete"}) << c.path;

        // The path /list is requested more than once with different queries, so the query check
        // below would also notice an earlier request being handed back.
        auto got = server.waitForRequest(c.path, 2000ms);
        ASSERT_TRUE(got) << c.path;
        EXPECT_EQ(got->method, c.method);
        EXPECT_EQ(got->query, c.query);
        EXPECT_EQ(got->body, c.body);
        // The three lines in order: a POST's body is of the request's own type; a GET keeps the
        // form type.
        std::vector<std::pair<std::string, std::string>> ours;
        // Keeps the order of arrival and any repetition, so a header sent twice would make the
        // list longer and fail the comparison.
        for (const auto& [name, value] : got->headers)
            if (name == "Accept" || name == "Accept-Language" || name == "Content-Type")
                ours.emplace_back(name, value);
        EXPECT_EQ(ours, (std::vector<std::pair<std::string, std::string>>{
                            {"Accept", kAccept},
                            {"Accept-Language", "zh-cn,zh;q=0.5"},
                            {"Content-Type", c.type}}))
            << c.path;
    }

    // URL variables go url-encoded into the query; the answer is a text.
    auto ctl = std::make_shared<RequestController>();
    Heard heard;
    heard.attach(ctl);
    // The variables are expected in the order they were set, with the space in "x y" sent as %20
    // and not as a plus sign.
    auto vars = rt::URLVariables::make();
    vars->set("a", rt::Value(1));
    vars->set("b", rt::Value("x y"));
    ctl->request("GET", server.url("/list"), vars);
    ASSERT_TRUE(pump([&] { return !heard.events.empty(); }));
    EXPECT_EQ(heard.data, rt::Value("servers"));
    EXPECT_TRUE(ctl->data().isNull()) << "the answer is read inside the listener";
    auto got = server.waitForRequest("/list", 2000ms);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->query, "a=1&b=x%20y");
}

TEST_F(RequestControllerTest, ABinaryAnswerArrivesUnchangedAlsoWhenEmpty) {
    // The length is given because the first byte is zero: without it the string would end there
    // and be empty. The bytes also hold a line break and values that are not valid UTF-8, which
    // any treatment as text would change.
    const std::string bytes("\x00\x01\xFF\xFE\r\n\x80zz", 9);
    server.handle("GET", "/bin", [&](const devserver::HttpRequest&) {
        devserver::HttpResponse r;
        r.body = bytes;
        r.contentType = "application/octet-stream";
        return r;
    });
    server.handle("GET", "/empty", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("");
    });
    server.start();
    for (std::string path : {"/bin", "/empty"}) {
        auto ctl = std::make_shared<RequestController>();
        Heard heard;
        heard.attach(ctl);
        // A null value stands for a request without parameters.
        ctl->requestdata("GET", server.url(path), rt::Value());
        ASSERT_TRUE(pump([&] { return !heard.events.empty(); })) << path;
        // The empty answer must arrive as a byte array of length zero, not as null, and end in
        // "complete" like any other.
        ASSERT_TRUE(heard.data.isBytes()) << path;
        const std::vector<uint8_t> got = heard.data.asBytes()->vector();
        EXPECT_EQ(std::string(got.begin(), got.end()), path == "/bin" ? bytes : "") << path;
        EXPECT_TRUE(ctl->data().isNull());
    }
}

// Runs one fresh controller for each kind of failure: two HTTP error answers, a refused connection
// and a failed TLS handshake. The first three share id 2032, the handshake has 2048.
TEST_F(RequestControllerTest, EveryFailureEndsInOneIoError) {
    server.setFault("/gone", devserver::HttpFault::NotFound);
    server.setFault("/broken", devserver::HttpFault::ServerError);
    server.start();
    devserver::ClosedPort closed;
    struct Case {
        std::string url, event;
    } cases[] = {
        {server.url("/gone"), "ioError 2032"},
        {server.url("/broken"), "ioError 2032"},
        {"http://127.0.0.1:" + std::to_string(closed.port()) + "/x", "ioError 2032"},
        // A TLS handshake with a server that speaks plain HTTP: refused, and still reported.
        {"https://127.0.0.1:" + std::to_string(server.port()) + "/gone", "ioError 2048"},
    };
    // Collects errors that nobody caught during the loop; the check at the end expects none, so a
    // failure is reported through the event alone.
    testsupport::UncaughtCapture uncaught;
    for (const auto& c : cases) {
        auto ctl = std::make_shared<RequestController>();
        Heard heard;
        heard.attach(ctl);
        ctl->requestdata("GET", c.url, rt::Value());
        ASSERT_TRUE(pump([&] { return !heard.events.empty(); })) << c.url;
        // Gives a second event time to show up; without these turns the comparison could pass
        // before a duplicate arrives.
        driver.turns(5);
        EXPECT_EQ(heard.events, std::vector<std::string>{c.event}) << c.url;
        EXPECT_TRUE(ctl->data().isNull());
        // A request keeps its controller retained while it runs, so a retain left over here would
        // keep the controller alive for good.
        EXPECT_FALSE(rt::isRetained(ctl.get()));
    }
    EXPECT_TRUE(uncaught.reports().empty());
}

TEST_F(RequestControllerTest, AStalledRequestEndsAtTheSettingsTimeout) {
    // Has to be set before the request starts. The value is measured on the driver's fake clock,
    // so the test need not wait five real seconds.
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"http":{"requestTimeoutMs":5000}})"));
    server.setFault("/slow", devserver::HttpFault::Stall);
    // Much longer than the 5 s timeout, so the stalled answer cannot come first.
    server.setStallTime(20s);
    server.handle("GET", "/slow", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("late");
    });
    server.start();
    auto ctl = std::make_shared<RequestController>();
    Heard heard;
    heard.attach(ctl);
    const int64_t started = driver.clock().peek();
    ctl->requestdata("GET", server.url("/slow"), rt::Value());
    // Waits until the server has the request, so that the timeout is tested on a transfer that is
    // really under way.
    ASSERT_TRUE(pump([&] { return !server.requests().empty(); }));
    const int64_t waited = driver.clock().peek() - started;
    // Keeps the step below positive: with less than 4900 ms used, more than 50 ms remain up to
    // 4950.
    ASSERT_LT(waited, 4900) << "the request arrived too late for this test's fake time";
    // Goes to 4950 ms after the start, just short of the timeout. If 120 ms were used, this step
    // is 4830 ms; the next one of 60 ms ends at 5010 and crosses the limit of 5000.
    driver.turn(4950 - waited);
    EXPECT_TRUE(heard.events.empty());
    driver.turn(60);
    EXPECT_EQ(heard.events, std::vector<std::string>{"ioError 2032"});
    driver.turns(5);
    EXPECT_EQ(heard.events.size(), 1u);
    EXPECT_FALSE(rt::isRetained(ctl.get()));
    server.stop();
}

// Each round drops its own reference while the request runs and lets the listener throw. The weak
// pointer then shows that the controller lives until its event and is freed afterwards in spite of
// the error.
TEST_F(RequestControllerTest, ListenerErrorsStayInsideAndTheControllerLivesUntilTheEnd) {
    server.handle("GET", "/a", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("a");
    });
    server.setFault("/gone", devserver::HttpFault::NotFound);
    server.start();
    testsupport::UncaughtCapture uncaught;
    for (std::string path : {"/a", "/gone"}) {
        std::weak_ptr<RequestController> weak;
        int calls = 0;
        {
            auto ctl = std::make_shared<RequestController>();
            // Captures the counter but not the controller, which would otherwise keep itself alive
            // through its own listener.
            auto thrower = rt::fn([&calls](const std::shared_ptr<rt::Event>&) {
                ++calls;
                throw rt::Error("a listener fails");
            });
            // The same function serves both types, so a count of one also rules out "ioError"
            // following a "complete" whose listener threw.
            ctl->addEventListener("complete", thrower);
            ctl->addEventListener("ioError", thrower);
            ctl->requestdata("GET", server.url(path), rt::Value());
            weak = ctl;
        }
        EXPECT_FALSE(weak.expired()) << "nobody holds it but its request";
        ASSERT_TRUE(pump([&] { return calls > 0; })) << path;
        driver.turns(3);
        EXPECT_EQ(calls, 1) << path;
        // The error thrown by the listener must not skip the step that lets go of the controller.
        EXPECT_TRUE(weak.expired()) << path;
    }
    EXPECT_TRUE(uncaught.reports().empty());
}

// Follows a chain of three requests on one controller: /gone fails, its listener asks for /a, and
// the first "complete" asks for /a again. The end of the old request must not clear or release
// what its listener has just started.
TEST_F(RequestControllerTest, AListenerMayStartTheNextRequest) {
    server.handle("GET", "/a", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("a");
    });
    server.setFault("/gone", devserver::HttpFault::NotFound);
    server.start();
    std::vector<std::string> heard;
    std::weak_ptr<RequestController> weak;
    {
        auto ctl = std::make_shared<RequestController>();
        weak = ctl;
        // A plain pointer avoids an ownership cycle. It is valid inside the listeners because the
        // running request holds the controller after the block below ends.
        RequestController* raw = ctl.get();
        // Retries once after the failure, and once more from inside "complete".
        ctl->addEventListener("ioError", rt::fn([&, raw](const std::shared_ptr<rt::Event>& e) {
            heard.push_back(e->type());
            raw->requestdata("GET", server.url("/a"), rt::Value());
        }));
        ctl->addEventListener("complete", rt::fn([&, raw](const std::shared_ptr<rt::Event>& e) {
            // The answer is read before the next requestdata call, which starts a new request on
            // the same controller.
            heard.push_back(e->type() + " " + raw->data().toString());
            // The entry is already added, so the size is 2 at the first "complete" and 3 at the
            // second, which ends the chain.
            if (heard.size() == 2) raw->requestdata("GET", server.url("/a"), rt::Value());
        }));
        ctl->requestdata("GET", server.url("/gone"), rt::Value());
    }
    ASSERT_TRUE(pump([&] { return heard.size() == 3; }));
    driver.turns(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"ioError", "complete a", "complete a"}));
    EXPECT_TRUE(weak.expired());
}

TEST_F(RequestControllerTest, DisposeOrANewRequestSilencesTheRunningOne) {
    server.setFault("/slow", devserver::HttpFault::Stall);
    // Short enough that a stalled answer could still come while the test runs, so silence here
    // means that it was dropped and not merely late.
    server.setStallTime(300ms);
    server.handle("GET", "/slow", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("late");
    });
    server.handle("GET", "/fast", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("fast");
    });
    server.start();
    testsupport::UncaughtCapture uncaught;

    auto disposed = std::make_shared<RequestController>();
    Heard quiet;
    quiet.attach(disposed);
    disposed->requestdata("GET", server.url("/slow"), rt::Value());
    // Disposal must let go of the retain at once, without a turn of the loop. The test still holds
    // the controller and its listeners, so a late event would be heard in quiet.
    disposed->dispose();
    EXPECT_FALSE(rt::isRetained(disposed.get()));

    auto replaced = std::make_shared<RequestController>();
    Heard heard;
    heard.attach(replaced);
    replaced->requestdata("GET", server.url("/slow"), rt::Value());
    // Starts before the loop has turned, so it replaces a request that has had no chance to
    // finish. One "complete" with "fast" is expected, and no "ioError" for the request it
    // replaced.
    replaced->requestdata("GET", server.url("/fast"), rt::Value());
    ASSERT_TRUE(pump([&] { return !heard.events.empty(); }));
    // No transfer of the client is left that could bring a stalled answer: one still running
    // would end with its answer and its event first.
    ASSERT_TRUE(pump([&] {
        // Both counts matter: a queued transfer is not running yet but could still start and bring
        // an answer.
        const auto& transport = rt::HttpTransport::current();
        return transport.runningCount() == 0 && transport.queuedCount() == 0;
    }));
    // Lets an event that is still waiting be delivered before the lists are compared.
    driver.turns(3, 1);
    EXPECT_EQ(heard.events, std::vector<std::string>{"complete"});
    EXPECT_EQ(heard.data.toString(), "fast");
    EXPECT_TRUE(quiet.events.empty());
    EXPECT_TRUE(uncaught.reports().empty());
}

}  // namespace
