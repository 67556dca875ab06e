// The test server's daily activities: the source read line by line with its errors, the main
// screen's replies after each map entry, the activity window's calls answered on their routes,
// the award claims kept for the day, and the count and opening pushed on demand.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/DailyService.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

using devserver::Bytes;
using namespace std::chrono_literals;

// One source for all the tests here. The money and the two refining lines work together: an offer
// is an id, an amount, a price and its seconds, and the offers are made in the order of the lines,
// so 2 comes before 1. In the award lines a state of 0 can be claimed, 1 cannot yet and 2 is done.
const char* kSource =
    "# counts\n"
    "daily 1=2 5=0\n"
    "open 4 6 12\n"
    "\n"
    "running 4\n"
    "liveness 35 100 1=0 1-20-12=2\n"
    "recaward 10 400 7=0 8=1 7-100-12=1 8-200-21=1\n"
    "recycle 1\n"
    "refining 2 5000 300 3725\n"
    "refining 1 8000 500 3600\n"
    "money 700\n";

Bytes call(const std::string& text) { return devserver_test::scriptCall(text); }

// A script command's text; any other message as "money <amount> <change>" (0x0258) or its id.
std::string commandText(const Bytes& m) {
    // Turns a message into comparable text, so that script commands and money changes can stand in
    // one expected list. The change is read as unsigned and cast: a payment of 300 arrives as
    // 4294966996 and becomes -300. In a script command the text starts 8 bytes into the body and
    // is GBK.
    const auto id = devserver::messageId(m);
    const auto body = devserver::messageBody(m);
    if (id == 0x0258)
        return "money " + std::to_string(devserver::readLE32(body, 0)) + " " +
               std::to_string(static_cast<std::int32_t>(devserver::readLE32(body, 4)));
    if (id != devserver::kScriptCommandId) return "message " + std::to_string(id);
    return devserver::utf8FromGbk(body.subspan(8));
}

// Three lines of the source are sent unasked after a map entry: the counts as 22, the open entries
// as 32 and the running ones as 24. The other lines wait for a call of the client.
TEST(DailyServiceTest, TheSourceGivesTheRepliesAndNamesABadLine) {
    const auto d = devserver::parseDaily(kSource);
    std::vector<std::string> replies;
    for (const auto& m : devserver::DailyService::afterReady(d)) replies.push_back(commandText(m));
    EXPECT_EQ(replies, (std::vector<std::string>{"opendialog`control`22+1=2+5=0", "opendialog`control`32+4+6+12",
                                                 "opendialog`control`24+4"}));
    for (const char* bad : {"daily 1=x\n", "open 4 a\n", "liveness 3\n", "recaward 1 x\n", "recycle\n", "weather 1\n", "refining 2 5000 300\n",
                            "refining 2 x 300 5\n", "money\n", "money -3\n"}) {
        try {
            devserver::parseDaily(std::string("# x\n") + bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

TEST(DailyServiceTest, TheWindowsCallsAreAnsweredOnTheirRoutesAndCountsPushed) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::DailyService daily(scripts, devserver::parseDaily(kSource));
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto read = [&](std::chrono::milliseconds wait) { return devserver_test::readWith(client, pending, wait, commandText); };
    // Sends one call and gathers what comes back. The result is a list because one call can bring
    // several messages, as the recycling call and a refining purchase do.
    auto ask = [&](const std::string& text) {
        EXPECT_TRUE(client.send(devserver::encodeClientFrame(call(text))));
        return read(2000ms);
    };
    EXPECT_EQ(ask("HuoYueDuSys(activeDialog`1,0)"), std::vector<std::string>{"opendialog`activeDialog`1+35+100+1=0+1-20-12=2"});
    // On the window's route this call brings two messages, its own answer and the count list for
    // the main screen. The same call on the control route below brings its answer alone.
    EXPECT_EQ(ask("huishouandhuoyudu(activeDialog`3)"),
              (std::vector<std::string>{"opendialog`activeDialog`3+0+recycle=1", "opendialog`control`22+1=2+5=0"}));
    EXPECT_EQ(ask("huishouandhuoyudu(control`34)"), std::vector<std::string>{"opendialog`control`34+0+recycle=1"});
    EXPECT_EQ(ask("meirihuishou(activeDialog`2,0)"),
              std::vector<std::string>{"opendialog`activeDialog`2+10+400+7=0+8=1+7-100-12=1+8-200-21=1"});
    // A claim of a claimable award marks it claimed and is answered with the states alone; a
    // second claim, or one of an award not claimable, records nothing.
    EXPECT_EQ(ask("HuoYueDuSys(activeDialog`1,1)"), std::vector<std::string>{"opendialog`activeDialog`1+35+100+1=2"});
    // Claiming again looks the same to the client: the state stays 2. What tells the two apart is
    // the claims list at the end, which holds "liveness 1" once.
    EXPECT_EQ(ask("HuoYueDuSys(activeDialog`1,1)"), std::vector<std::string>{"opendialog`activeDialog`1+35+100+1=2"});
    // Award 8 is in state 1 and stays there. The next call claims award 7, whose state goes from 0
    // to 2, so just that one reaches the claims list.
    EXPECT_EQ(ask("meirihuishou(activeDialog`2,8)"), std::vector<std::string>{"opendialog`activeDialog`2+10+400+7=0+8=1"});
    EXPECT_EQ(ask("meirihuishou(activeDialog`2,7)"), std::vector<std::string>{"opendialog`activeDialog`2+10+400+7=2+8=1"});
    EXPECT_EQ(ask("HuoYueDuSys(activeDialog`1,0)"), std::vector<std::string>{"opendialog`activeDialog`1+35+100+1=2+1-20-12=2"});
    // The reply number in the route has to fit the function as well. With 1 instead of 2 the call
    // is not answered and award 7 is not claimed again.
    EXPECT_TRUE(ask("meirihuishou(activeDialog`1,7)").empty());
    EXPECT_EQ(daily.claims(), (std::vector<std::string>{"liveness 1", "recycle 7"}));
    EXPECT_EQ(ask("dailyservice_activities()"), std::vector<std::string>{"opendialog`activeDialog"});
    EXPECT_TRUE(ask("HuoYueDuSys()").empty());

    ASSERT_TRUE(scripts.waitForCall("HuoYueDuSys", 1000ms));
    // One changed count goes out under number 23 with its id and value, not as the whole list of
    // number 22.
    daily.pushCount("5", "2");
    daily.openWindow();
    EXPECT_EQ(read(2000ms), (std::vector<std::string>{"opendialog`control`23+5+2", "opendialog`activeDialog"}));
}

TEST(DailyServiceTest, RefiningOffersInTurnWhilePaidAndOpensItsWindow) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::DailyService daily(scripts, devserver::parseDaily(kSource));
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto read = [&](std::chrono::milliseconds wait) { return devserver_test::readWith(client, pending, wait, commandText); };
    auto ask = [&](const std::string& text) {
        EXPECT_TRUE(client.send(devserver::encodeClientFrame(call(text))));
        return read(2000ms);
    };
    // Taken before the service starts its own count, so the time measured here is never shorter
    // than the service's. That makes 3725 less the measured seconds a sound lower bound, with one
    // second more allowed because the measured time is cut to whole seconds.
    const auto loggedIn = std::chrono::steady_clock::now();
    daily.afterGameLogin();
    const std::string first = "opendialog`yunexplvlDialog`1+2+5000+300+";
    auto offer = ask("jingyanlianzhi_sys(yunexplvlDialog`1,0)");
    const auto ran = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - loggedIn).count();
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_EQ(offer[0].substr(0, first.size()), first);
    // Counted from the login: less by no more than the seconds since.
    const int left = std::stoi(offer[0].substr(first.size()));
    EXPECT_GE(left, 3725 - ran - 1);
    EXPECT_LE(left, 3725);
    // A clock held still: the offer's seconds less exactly the held ones.
    daily.holdSeconds(25);
    // With the clock held at 25 seconds the answer is exact, 3725 - 25 = 3700, and needs no
    // bounds.
    EXPECT_EQ(ask("jingyanlianzhi_sys(yunexplvlDialog`1,0)"), std::vector<std::string>{first + "3700"});
    // Paid from 700: the money message, command 2, then the next offer; 200 do not cover 500.
    EXPECT_EQ(ask("jingyanlianzhi_sys(yunexplvlDialog`2,1)"),
              (std::vector<std::string>{"money 400 -300", "opendialog`yunexplvlDialog`2"}));
    offer = ask("jingyanlianzhi_sys(yunexplvlDialog`1,0)");
    ASSERT_EQ(offer.size(), 1u);
    // Compared up to the last plus sign, 36 characters, because the seconds behind it depend on
    // the clock.
    EXPECT_EQ(offer[0].substr(0, 36), "opendialog`yunexplvlDialog`1+1+8000+");
    EXPECT_TRUE(ask("jingyanlianzhi_sys(yunexplvlDialog`2,1)").empty());
    EXPECT_TRUE(ask("jingyanlianzhi_sys(control`2,1)").empty());
    // The balance in the record is the one after paying: 700 - 300 = 400. The next offer costs
    // 500, so the second purchase is recorded as short and gets no answer. The call on the control
    // route leaves no record.
    EXPECT_EQ(daily.refiningRecords(), (std::vector<std::string>{"ask 2", "ask 2", "buy 2 money=400", "ask 1", "short 1"}));

    EXPECT_EQ(ask("dailyservice_refining()"), std::vector<std::string>{"opendialog`yunexplvlDialog"});
    // The gift window's and the record's scripts, and reply 51 hiding the window.
    EXPECT_EQ(ask("dailyservice_downloadgift()"),
              std::vector<std::string>{devserver::DailyService::downloadGiftCommand(devserver::parseDaily(kSource))});
    // The line above compares the service with its own builder, which would agree on any text.
    // This check ties the command to its required beginning.
    EXPECT_EQ(devserver::DailyService::downloadGiftCommand(devserver::parseDaily(kSource)).rfind("runAS3`dotring`", 0), 0u);
    EXPECT_EQ(ask("dailyservice_record()"), std::vector<std::string>{devserver::DailyService::recordCommand()});
    EXPECT_EQ(ask("dailyservice_hidegift()"), std::vector<std::string>{"opendialog`control`51+1"});
    ASSERT_TRUE(scripts.waitForCall("dailyservice_refining", 1000ms));
    daily.openRefining();
    EXPECT_EQ(read(2000ms), std::vector<std::string>{"opendialog`yunexplvlDialog"});
}

}  // namespace
