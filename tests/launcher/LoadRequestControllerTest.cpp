// The launcher's HTTP request helper against the test HTTP server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "devserver/HttpServer.h"
#include "launcher/LoadRequestController.h"
#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "rt/FrameDriver.h"
#include "support/Wait.h"

namespace {

using namespace std::chrono_literals;
using launcher::LoadRequestController;

// Every test drives one controller through the same three listeners. They append each event's type
// to heard, and the tests compare that whole list, so an extra or repeated event fails them as
// surely as a missing one.
class LoadRequestControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.handle("GET", "/getUpdate.php",
                      [](const devserver::HttpRequest&) { return devserver::HttpResponse::text("nochange"); });
        server.handle("GET", "/broken",
                      [](const devserver::HttpRequest&) { return devserver::HttpResponse::text("no", 500); });
        server.start();
        controller = std::make_shared<LoadRequestController>();
        for (const char* type : {"complete", "ioError", "securityError"})
            controller->addEventListener(type, rt::fn([this](const std::shared_ptr<rt::Event>& e) {
                heard.push_back(e->type());
                targetIsController = e->targetPtr() == controller.get();
                // The answer is copied here, inside the listener, because data() is already null
                // again once a normal completion has been delivered.
                if (e->type() == "complete" && controller->data().isBytes())
                    body = controller->data().asBytes()->toString();
                // Thrown only after the type has been recorded, so pump() still sees the event in
                // the test that makes the listener fail.
                if (throwInListener) throw std::runtime_error("listener");
            }));
    }
    bool pump() {
        // Turns the driver until the first event of any kind is heard; false means none came
        // within the limit.
        return testsupport::waitFor(driver, [&] { return !heard.empty(); }, 10000, 1ms, 1);
    }

    // Declared first and so destroyed last: the fixture lets go of its controller and the server
    // before the driver goes.
    rt::FrameDriver driver;
    devserver::HttpServer server;
    std::shared_ptr<LoadRequestController> controller;
    std::vector<std::string> heard;
    std::string body;
    bool targetIsController = false;
    bool throwInListener = false;
};

TEST_F(LoadRequestControllerTest, AGetSendsItsTextAsTheQueryWithTheFixedHeadersAndDisposesAfterCompletion) {
    controller->requestdata("GET", server.url("/getUpdate.php"), "ver=&plat=ios");
    ASSERT_TRUE(pump());
    EXPECT_EQ(heard, std::vector<std::string>{"complete"});
    EXPECT_TRUE(targetIsController);
    EXPECT_EQ(body, "nochange");
    EXPECT_TRUE(controller->data().isNull());

    auto req = server.waitForRequest("/getUpdate.php", 1s);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->query, "ver=&plat=ios");
    EXPECT_EQ(req->header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(req->header("Accept-Language"), "zh-cn,zh;q=0.5");
    EXPECT_EQ(req->header("Content-Type"), "application/x-www-form-urlencoded");

    // Disposing twice, here after the request has already cleaned up after itself, must be
    // harmless.
    controller->dispose();
    controller->dispose();
    EXPECT_TRUE(controller->data().isNull());
}

TEST_F(LoadRequestControllerTest, AFailureIsRaisedOnceAndLeavesTheControllerToItsCaller) {
    controller->requestdata("GET", server.url("/broken"), "a=1");
    ASSERT_TRUE(pump());
    // pump() stops at the first event, so twenty more turns give a second ioError the chance to
    // show up.
    for (int i = 0; i < 20; ++i) driver.turn(16);
    EXPECT_EQ(heard, std::vector<std::string>{"ioError"});
    EXPECT_TRUE(targetIsController);
    controller->dispose();
}

TEST_F(LoadRequestControllerTest, AListenerThatThrowsIsSwallowedAndKeepsTheAnswer) {
    throwInListener = true;
    controller->requestdata("GET", server.url("/getUpdate.php"), "");
    ASSERT_TRUE(pump());
    // Unlike after a normal completion, the bytes stay until dispose() is called, because the
    // listener threw.
    EXPECT_TRUE(controller->data().isBytes());
    controller->dispose();
    EXPECT_TRUE(controller->data().isNull());
}

TEST_F(LoadRequestControllerTest, ADisposedRequestRaisesNothing) {
    controller->requestdata("GET", server.url("/getUpdate.php"), "");
    // One turn lets the request get under way, so dispose() is tested on a started request.
    driver.turn(16);
    controller->dispose();
    EXPECT_FALSE(testsupport::waitFor(driver, [&] { return !heard.empty(); }, 200, 1ms, 1));
    EXPECT_TRUE(heard.empty());
}

}  // namespace
