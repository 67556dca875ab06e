// The test server's event service: the window files read (and their bad lines named), the list,
// time and red-dot answers on the asking route, the bare dot query answered to the main screen,
// and activities that stop.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/EventService.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

using devserver::Bytes;
using namespace std::chrono_literals;

constexpr const char* kWindow =
    "# a window\n"
    "window YunWonderfulDailog list=Wonderful_viewControl time=Wonderful_shengyushijian dots=Wonderful_shifoulingqu hud=46\n"
    "\n"
    "activity 1 left=3725 dot=0\n"
    "activity 7 left=600 dot=1\n"
    "activity 13 left=7200 stop=0\n";

TEST(EventServiceTest, WindowFilesAndTheirBadLines) {
    const auto w = devserver::parseEventWindow(kWindow);
    EXPECT_EQ(w.name, "YunWonderfulDailog");
    EXPECT_EQ(w.hud, 46);
    ASSERT_EQ(w.activities.size(), 3u);
    EXPECT_EQ(w.activities[1].dot, "1");
    EXPECT_EQ(w.activities[2].dot, "0");
    EXPECT_EQ(w.activities[2].stop, 0);
    for (const char* bad : {"activity 1 left=5\n", "window W\nactivity left=5\n", "window W\nactivity 1\n",
                            "window W\nactivity 1 left=x\n", "window W\nparty 1\n", ""})
        EXPECT_THROW(devserver::parseEventWindow(bad), std::invalid_argument) << bad;
    const auto sample = devserver::readEventFolder(std::string(std::getenv("VOMIRA_SOURCE_DIR")) + "/assets/events");
    ASSERT_FALSE(sample.empty());
    EXPECT_EQ(sample[0].name, "YunWonderfulDailog");
}

TEST(EventServiceTest, AnswersOnTheRouteAndToTheMainScreen) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts, {devserver::parseEventWindow(kWindow)});
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text, std::chrono::milliseconds wait) {
        return devserver_test::askScript(client, pending, text, wait);
    };
    using V = std::vector<std::string>;
    // 13 stopped at once.
    EXPECT_EQ(ask("Wonderful_viewControl(YunWonderfulDailog`0)", 2000ms), V{"opendialog`YunWonderfulDailog`0+1+7"});
    const auto time = ask("Wonderful_shengyushijian(YunWonderfulDailog`98,1)", 2000ms);
    ASSERT_EQ(time.size(), 1u);
    EXPECT_TRUE(time[0] == "opendialog`YunWonderfulDailog`98+3725" || time[0] == "opendialog`YunWonderfulDailog`98+3724")
        << time[0];
    EXPECT_EQ(ask("Wonderful_shengyushijian(YunWonderfulDailog`98,13)", 2000ms), V{"opendialog`YunWonderfulDailog`98+-1"});
    EXPECT_EQ(ask("Wonderful_shifoulingqu(YunWonderfulDailog`99)", 2000ms), V{"opendialog`YunWonderfulDailog`99+1=0+7=1"});
    EXPECT_EQ(ask("Wonderful_shifoulingqu()", 2000ms), V{"opendialog`control`46+1=0+7=1"});
    // Another route or function gets nothing from the service.
    EXPECT_TRUE(ask("Wonderful_viewControl(YunFestivalDialog`0)", 300ms).empty());
    events.stop("YunWonderfulDailog", "7");
    EXPECT_EQ(ask("Wonderful_viewControl(YunWonderfulDailog`0)", 2000ms), V{"opendialog`YunWonderfulDailog`0+1"});
    EXPECT_EQ(events.timeAnswer("YunWonderfulDailog", "7"), "98+-1");
    EXPECT_EQ(scripts.calls().size(), 7u);
}

}  // namespace
