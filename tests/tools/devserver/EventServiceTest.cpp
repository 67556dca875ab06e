// The test server's event service: the window files read (and their bad lines named), the list,
// time and red-dot answers on the asking route, the bare dot query answered to the main screen,
// activities that stop, the pages' gift and rank lists with their claims, the goods, recipes
// and gift bag pages with their buys, exchanges and claim, and the festival's own gift pages.
#include <gtest/gtest.h>

#include <algorithm>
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

// The window line names the functions the client calls for the list, the seconds left and the red
// dots, and the number under which the main screen gets the dots. Activity 13 has time left but
// stop=0, which separates stopped from run out.
constexpr const char* kWindow =
    "# a window\n"
    "window YunWonderfulDailog list=Wonderful_viewControl time=Wonderful_shengyushijian dots=Wonderful_shifoulingqu hud=46\n"
    "\n"
    "activity 1 left=3725 dot=0\n"
    "activity 7 left=600 dot=1\n"
    "activity 13 left=7200 stop=0\n";

// A left-out dot is read as "0", as activity 13 shows. An activity needs a window line before it,
// an id and its seconds, and a text without any window is refused too. The sample folder is
// searched by name, so further windows may be added to it without breaking the test.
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
    std::vector<std::string> names;
    for (const auto& window : sample) names.push_back(window.name);
    for (const char* name : {"YunFestivalDialog", "YunWonderfulDailog", "YunCelebrationDialog"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST(EventServiceTest, AnswersOnTheRouteAndToTheMainScreen) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    // Read before the service is built, so the time measured by the test covers at least the time
    // the service has counted. The lower bound for the seconds left depends on this order.
    const auto started = std::chrono::steady_clock::now();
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
    // Seconds left on the service's clock: no more than the file's, and less by no more than the
    // seconds this test has run.
    const auto time = ask("Wonderful_shengyushijian(YunWonderfulDailog`98,1)", 2000ms);
    const auto ran = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(time.size(), 1u);
    const std::string head = "opendialog`YunWonderfulDailog`98+";
    ASSERT_EQ(time[0].rfind(head, 0), 0u) << time[0];
    // The figure comes from a running clock, so it is held between two bounds: at most 3725, and
    // at least that less the seconds passed. One second more is allowed because the measured time
    // is cut to whole seconds.
    const long long left = std::stoll(time[0].substr(head.size()));
    EXPECT_LE(left, 3725);
    EXPECT_GE(left, 3725 - ran - 1);
    // A clock held still: the file's figure less exactly the held seconds; an activity whose
    // seconds are used up leaves the list.
    events.holdSeconds(600);
    // With 600 seconds held, activity 1 has 3725 - 600 = 3125 left. Activity 7 had exactly 600,
    // and reaching 0 already counts as over: it answers -1 and drops out of the list.
    EXPECT_EQ(events.timeAnswer("YunWonderfulDailog", "1"), "98+3125");
    EXPECT_EQ(events.timeAnswer("YunWonderfulDailog", "7"), "98+-1");
    EXPECT_EQ(events.listAnswer("YunWonderfulDailog"), "0+1");
    // Holding at 0 puts the clock back to the start, so activity 7 runs again and shows up in the
    // dots below.
    events.holdSeconds(0);
    EXPECT_EQ(ask("Wonderful_shengyushijian(YunWonderfulDailog`98,13)", 2000ms), V{"opendialog`YunWonderfulDailog`98+-1"});
    EXPECT_EQ(ask("Wonderful_shifoulingqu(YunWonderfulDailog`99)", 2000ms), V{"opendialog`YunWonderfulDailog`99+1=0+7=1"});
    // Without a route the dots go to the main screen under the window's hud number 46, with the
    // same pairs as the window's answer under 99. Activity 13 is missing from both because it is
    // stopped.
    EXPECT_EQ(ask("Wonderful_shifoulingqu()", 2000ms), V{"opendialog`control`46+1=0+7=1"});
    // Another route or function gets nothing from the service.
    EXPECT_TRUE(ask("Wonderful_viewControl(YunFestivalDialog`0)", 300ms).empty());
    events.stop("YunWonderfulDailog", "7");
    EXPECT_EQ(ask("Wonderful_viewControl(YunWonderfulDailog`0)", 2000ms), V{"opendialog`YunWonderfulDailog`0+1"});
    EXPECT_EQ(events.timeAnswer("YunWonderfulDailog", "7"), "98+-1");
    // The script service counts each call that reached it, also the one on the foreign route that
    // got no answer. The answers fetched directly from the event service are not among the seven.
    EXPECT_EQ(scripts.calls().size(), 7u);
}

// The sample festival window: its frame's calls, the main screen's summary on reply 45, and the
// pages found by their answer numbers (the exchange of 5 on 4, the ranks of 22 on 96 with the id).
TEST(EventServiceTest, TheSampleFestivalWindow) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts,
                                   devserver::readEventFolder(std::string(std::getenv("VOMIRA_SOURCE_DIR")) + "/assets/events"));
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text) { return devserver_test::askScript(client, pending, text, 2000ms); };
    using V = std::vector<std::string>;
    // The ids are listed in an order of their own, not sorted by number, so a change that sorts
    // them would fail here.
    EXPECT_EQ(ask("JieRiHuoDongViewControl(YunFestivalDialog`0)"),
              V{"opendialog`YunFestivalDialog`0+5+9+19+18+22+10+3+27+29+7+14+28+13+4+17+30+16+15+11+12+99"});
    EXPECT_EQ(ask("jieriqingdian_kelingqujiangli(YunFestivalDialog`99)").size(), 1u);
    const auto hud = ask("jieriqingdian_kelingqujiangli()");
    ASSERT_EQ(hud.size(), 1u);
    EXPECT_EQ(hud[0].rfind("opendialog`control`45+5=0+9=1+", 0), 0u) << hud[0];
    EXPECT_EQ(ask("duihuan_system(YunFestivalDialog`4,0)"),
              V{"opendialog`YunFestivalDialog`4+1+1+8552=5=0-8553=5=0-8554=1=1+8552=2=0-8554=1=0+0+0"});
    // The arguments are the answer number 96, the place 1 and the activity 22. The place is
    // claimable, so the call claims it: its state becomes 2 and the answer leaves out the awards.
    // The check below finds the same state under the activity's id, not under 96.
    EXPECT_EQ(ask("JieRi_Haoli(YunFestivalDialog`96,1,22)"), V{"opendialog`YunFestivalDialog`96+0+0+1=2=Zuz+2=1=[S2]Ada+3=1=null"});
    EXPECT_EQ(events.rowState("YunFestivalDialog", "22", 1), 2);
}

// On these acts the states run differently from the gift and rank pages: 0 can be claimed, 1 is
// claimed and 2 is not reached yet. An opening sends the name, the text and the rewards along, a
// claim sends the states alone.
TEST(EventServiceTest, TheCelebrationActsChargeAndRewardsWithTheirClaims) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts,
                                   devserver::readEventFolder(std::string(std::getenv("VOMIRA_SOURCE_DIR")) + "/assets/events"));
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text) { return devserver_test::askScript(client, pending, text, 2000ms); };
    using V = std::vector<std::string>;
    EXPECT_EQ(ask("kaifuqingdian_tubiao(YunCelebrationDialog`0)"), V{"opendialog`YunCelebrationDialog`0+2+1+3+4+5+6"});
    EXPECT_EQ(ask("kaifuqingdian_kelingqujiangli(YunCelebrationDialog`99)"),
              V{"opendialog`YunCelebrationDialog`99+2=1+1=0+3=0+4=1+5=0+6=0"});
    const auto hud = ask("kaifuqingdian_kelingqujiangli()");
    ASSERT_EQ(hud.size(), 1u);
    EXPECT_EQ(hud[0].rfind("opendialog`control`31+2=1+", 0), 0u) << hud[0];
    const auto charge = ask("kaifuqingdian_act1(YunCelebrationDialog`1)");
    ASSERT_EQ(charge.size(), 1u);
    EXPECT_EQ(charge[0].rfind("opendialog`YunCelebrationDialog`1+372", 0), 0u) << charge[0];
    EXPECT_EQ(ask("kaifuqingdian_act3(YunCelebrationDialog`3,0)"),
              V{"opendialog`YunCelebrationDialog`3+3+0+301=0+302=2+等级达人&等级达到要求即可领取奖励。"
                "+301-lq-1-等级30-7001=1=0+302-lq-1-等级40-7002=1=0"});
    // A claim of a claimable reward stamps it; one not possible stays; both answer states only.
    EXPECT_EQ(ask("kaifuqingdian_act3(YunCelebrationDialog`3,301)"), V{"opendialog`YunCelebrationDialog`3+3+0+301=1+302=2"});
    EXPECT_EQ(ask("kaifuqingdian_act3(YunCelebrationDialog`3,302)"), V{"opendialog`YunCelebrationDialog`3+3+0+301=1+302=2"});
    EXPECT_EQ(events.celebrationState("YunCelebrationDialog", "3", "301"), 1);
    // The list holds the claims asked for, not those granted: 302 was refused and is in it all the
    // same. The state is the place to look for what really changed.
    EXPECT_EQ(events.celebrationClaims("YunCelebrationDialog", "3"), (V{"301", "302"}));
    EXPECT_EQ(ask("kaifuqingdian_act4(YunCelebrationDialog`4,0)").at(0).rfind("opendialog`YunCelebrationDialog`4+3+1200+", 0), 0u);
    // Another act's number on this function answers nothing.
    EXPECT_TRUE(ask("kaifuqingdian_act3(YunCelebrationDialog`2,0)").empty());
    // The plus sign separates the parts of an answer and the minus sign the parts of a reward. A
    // key or a name with a minus, or a text with a plus, would split wrongly at the client, so the
    // parser refuses them.
    for (const char* bad : {"window W\ncbreward 2 key=a items=1=1=0\n", "window W\ncbpage 2\n",
                            "window W\ncbpage 2 fn=f\ncbreward 2 key=a-b items=1=1=0\n",
                            "window W\ncbpage 2 fn=f\ncbreward 2 key=a name=x-y items=1=1=0\n",
                            "window W\ncbpage 2 fn=f des=a+b\n"})
        EXPECT_THROW(devserver::parseEventWindow(bad), std::invalid_argument) << bad;
}

// Each of these kinds has its own meaning of the states. A purchased good and a claimed siege end
// in 2, while the charge gift starts in 2, needs a recharge to become claimable and ends in 1.
TEST(EventServiceTest, TheMergedServerPurchaseChargeGiftAndSiege) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts,
                                   devserver::readEventFolder(std::string(std::getenv("VOMIRA_SOURCE_DIR")) + "/assets/events"));
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text) { return devserver_test::askScript(client, pending, text, 2000ms); };
    using V = std::vector<std::string>;
    const std::string w = "opendialog`YunMergeSerDialog`";
    EXPECT_EQ(ask("hefuhuodong_tubiao(YunMergeSerDialog`0)"), V{w + "0+5+6+3+4+2+7+8+9"});
    EXPECT_EQ(ask("hefuqingdian_kelingqujiangli(YunMergeSerDialog`99)"), V{w + "99+5=0+6=1+3=1+4=0+2=0+7=0+8=0+9=0"});
    const auto hud = ask("hefuqingdian_kelingqujiangli()");
    ASSERT_EQ(hud.size(), 1u);
    EXPECT_EQ(hud[0].rfind("opendialog`control`42+5=0+6=1+", 0), 0u) << hud[0];
    // Four goods, each bought once.
    EXPECT_EQ(ask("hefuhuodong_xianshiqianggou(YunMergeSerDialog`5,0)"), V{w + "5+1=0+2=0+3=0+4=0"});
    // Good 3 goes from 0 to 2 with the first purchase, and the second one below finds it taken and
    // changes nothing. Both purchases are in the call list, the opening with 0 is not.
    EXPECT_EQ(ask("hefuhuodong_xianshiqianggou(YunMergeSerDialog`5,3)"), V{w + "5+1=0+2=0+3=2+4=0"});
    EXPECT_EQ(ask("hefuhuodong_xianshiqianggou(YunMergeSerDialog`5,3)"), V{w + "5+1=0+2=0+3=2+4=0"});
    EXPECT_EQ(events.mergeSerState("YunMergeSerDialog", "5", 3), 2);
    EXPECT_EQ(events.mergeSerCalls("YunMergeSerDialog", "5"), (V{"3", "3"}));
    // The charge gift: recharge first, then one claim.
    EXPECT_EQ(ask("hequhuodong_meirichongzhi(YunMergeSerDialog`6,0)"), V{w + "6+2+0+7001=1=0-7002=5=1-7003=2=0"});
    // A claim before the recharge leaves the state at 2. Only after the recharge call does the
    // same request turn it into 1.
    EXPECT_EQ(ask("hequhuodong_meirichongzhi(YunMergeSerDialog`6,1)"), V{w + "6+2"});
    events.recharge("YunMergeSerDialog", "6");
    EXPECT_EQ(ask("hequhuodong_meirichongzhi(YunMergeSerDialog`6,1)"), V{w + "6+1"});
    EXPECT_EQ(events.mergeSerState("YunMergeSerDialog", "6"), 1);
    // The siege: its rewards and two texts, then a claim.
    EXPECT_EQ(ask("hefuhuodong_gongchengzhan(YunMergeSerDialog`3,0)"),
              V{w + "3+0+7001=2=0-7003=1=0+<font color='#ffcc00'>攻城战胜利方行会成员</font>可领取以下奖励+奖励每次攻城战后发放，请及时领取"});
    EXPECT_EQ(ask("hefuhuodong_gongchengzhan(YunMergeSerDialog`3,1)"), V{w + "3+2"});
    // The shop's keys are text.
    const auto shop = ask("hefuhuodong_shengmishangdian(YunMergeSerDialog`4,a1)");
    ASSERT_EQ(shop.size(), 1u);
    EXPECT_EQ(shop[0].rfind(w + "4+0+", 0), 0u) << shop[0];
    // The shop's goods are found by text keys such as a1. The states are looked for inside the
    // answer, so the test does not depend on the rest of the sample shop.
    EXPECT_NE(shop[0].find("+a1=2+a2=2+a3=0"), std::string::npos) << shop[0];
    // The cases are a purchase or a charge line with a required key left out, a siege text with a
    // plus sign, which would split the answer, and a line that comes before any window line.
    for (const char* bad : {"window W\nmspurchase 5 answer=5\n", "window W\nmscharge 6 fn=f answer=6\n",
                            "window W\nmssiege 3 fn=f answer=3 items=1=1=0 des=a+b\n", "mssiege 3 fn=f answer=3 items=1=1=0\n"})
        EXPECT_THROW(devserver::parseEventWindow(bad), std::invalid_argument) << bad;
}

TEST(EventServiceTest, TheMerchantsRecordsPriceAndRecastAfterTheItemIsReplaced) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts,
                                   devserver::readEventFolder(std::string(std::getenv("VOMIRA_SOURCE_DIR")) + "/assets/events"));
    std::vector<std::string> replaced;
    // The service hands the item's id and the result to this function, which stands in for the
    // replacing of the item. The test collects the pairs to see when and with what it is called.
    events.recastWith([&](const std::string& id2, const std::string& result) { replaced.push_back(id2 + " " + result); });
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text) { return devserver_test::askScript(client, pending, text, 2000ms); };
    using V = std::vector<std::string>;
    const std::string w = "opendialog`YunMerchantDialog`";
    EXPECT_EQ(ask("JieRishengmishangrenChange(YunMerchantDialog`0,0,0)"),
              V{w + "0+[2区]Ada=10650+<font size='40'>X=10651+Bob=10655"});
    EXPECT_EQ(ask("JieRishengmishangrenChange(YunMerchantDialog`1,1,2_abcd)"), V{w + "1+100+10651=1=0+10655=1=1"});
    // Asking for the price names an item too but must leave it alone. The replacement belongs to
    // the next call, which asks for number 2.
    EXPECT_TRUE(replaced.empty());
    EXPECT_EQ(ask("JieRishengmishangrenChange(YunMerchantDialog`2,2,2_abcd)"), V{w + "2+10655=1=0"});
    EXPECT_EQ(replaced, V{"2_abcd 10655=1=0"});
    // The recast is kept under the item's id. It also becomes a record under the name Hero, with
    // the result 10655, and is added after the records of the file.
    EXPECT_EQ(events.merchantRecasts("YunMerchantDialog"), V{"2_abcd"});
    // The recast joins the records.
    EXPECT_EQ(ask("JieRishengmishangrenChange(YunMerchantDialog`0,0,0)"),
              V{w + "0+[2区]Ada=10650+<font size='40'>X=10651+Bob=10655+Hero=10655"});
    // A record needs a merchant line to belong to, and its text must not hold a plus sign, the
    // separator of the answer. Markup, spaces and equals signs are allowed, as the sample's
    // records show.
    for (const char* bad : {"window W\nrecord line=a\n", "window W\nmerchant price=1 result=1=1=0\n",
                            "window W\nmerchant fn=f\n", "window W\nmerchant fn=f result=1=1=0\nrecord line=a+b\n"})
        EXPECT_THROW(devserver::parseEventWindow(bad), std::invalid_argument) << bad;
}

// The pages cover two ways of sharing a function. Pages 20 and 21 have different answer numbers,
// while pages 4 and 6 share even the answer number 3, so only the activity id sent with the call
// tells them apart. The holder comes last on its line because it takes the rest of it, spaces and
// equals signs included.
constexpr const char* kPages =
    "window YunWonderfulDailog list=Wonderful_viewControl time=Wonderful_shengyushijian dots=Wonderful_shifoulingqu\n"
    "page 1 fn=Wonderful_meirichongzhi answer=1 kind=gift\n"
    "tier 1 value=100 awards=7001=1=0-7002=5=1 state=0\n"
    "tier 1 value=300 awards=7003=1=0 state=2\n"
    "page 20 fn=Wonderful_RepeatCash_and_Cost answer=20 kind=gift\n"
    "tier 20 value=50 state=0\n"
    "page 21 fn=Wonderful_RepeatCash_and_Cost answer=21 kind=gift\n"
    "tier 21 value=60 awards=7001=1=0 state=1\n"
    "page 4 fn=Wonderful_Haoli answer=3 kind=rank\n"
    "place 4 rank=3 awards=7001=1=0 state=0 holder=<font size='40'>X\n"
    "place 4 rank=2 awards=7002=1=0 state=2\n"
    "page 6 fn=Wonderful_Haoli answer=3 kind=rank\n"
    "place 6 rank=1 awards=7001=1=0 state=0 holder=[S2]Ada\n";

TEST(EventServiceTest, GiftAndRankListsAndTheirClaims) {
    const auto w = devserver::parseEventWindow(kPages);
    ASSERT_EQ(w.pages.size(), 5u);
    EXPECT_EQ(w.pages[3].rows[0].holder, "<font size='40'>X");
    // A place without a holder gets the text "null", and the rank answers send it like that.
    EXPECT_EQ(w.pages[3].rows[1].holder, "null");
    for (const char* bad : {"window W\ntier 1 value=1\n", "window W\npage 1 fn=f answer=1 kind=x\n",
                            "window W\npage 1 fn=f kind=gift\n", "window W\npage 1 fn=f answer=1 kind=gift\nplace 1 rank=1\n"})
        EXPECT_THROW(devserver::parseEventWindow(bad), std::invalid_argument) << bad;

    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts, {w});
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text) { return devserver_test::askScript(client, pending, text, 2000ms); };
    using V = std::vector<std::string>;
    const std::string to = "opendialog`YunWonderfulDailog`";
    // Behind the answer number and a 0 come the states of all rows, here 0 and 2, and then the
    // rows themselves as value and awards. A claim names a row by its position from 1, so 1 is the
    // row with the value 100.
    EXPECT_EQ(ask("Wonderful_meirichongzhi(YunWonderfulDailog`1,0)"),
              V{to + "1+0+0+2+100-7001=1=0-7002=5=1+300-7003=1=0"});
    // A claim of a claimable row: claimed, states only; of a claimed one or a missing one: unchanged.
    EXPECT_EQ(ask("Wonderful_meirichongzhi(YunWonderfulDailog`1,1)"), V{to + "1+0+2+2"});
    EXPECT_EQ(events.rowState("YunWonderfulDailog", "1", 1), 2);
    EXPECT_EQ(ask("Wonderful_meirichongzhi(YunWonderfulDailog`1,2)"), V{to + "1+0+2+2"});
    // There is no ninth row. The call is still answered with the present states, and nothing is
    // claimed.
    EXPECT_EQ(ask("Wonderful_meirichongzhi(YunWonderfulDailog`1,9)"), V{to + "1+0+2+2"});
    // One function, two pages told apart by the activity id; a row without awards is its value.
    EXPECT_EQ(ask("Wonderful_RepeatCash_and_Cost(YunWonderfulDailog`20,0,20)"), V{to + "20+0+0+50"});
    EXPECT_EQ(ask("Wonderful_RepeatCash_and_Cost(YunWonderfulDailog`21,0,21)"), V{to + "21+0+1+60-7001=1=0"});
    // The second argument is the row to claim, the third the activity. The row turns to 2, and its
    // value is left out because a claim answers with states alone.
    EXPECT_EQ(ask("Wonderful_RepeatCash_and_Cost(YunWonderfulDailog`20,1,20)"), V{to + "20+0+2"});
    // Rank lists: claimed by place.
    EXPECT_EQ(ask("Wonderful_Haoli(YunWonderfulDailog`3,0,4)"),
              V{to + "3+0+0+3=0=<font size='40'>X+2=2=null+3-7001=1=0+2-7002=1=0"});
    // On a rank page the 3 is the place and not the position. Place 3 is the first row of the
    // file, so counting positions would claim nothing here.
    EXPECT_EQ(ask("Wonderful_Haoli(YunWonderfulDailog`3,3,4)"), V{to + "3+0+0+3=2=<font size='40'>X+2=2=null"});
    // The answer number is the same as for activity 4, yet the rows are those of page 6: the last
    // argument chose it.
    EXPECT_EQ(ask("Wonderful_Haoli(YunWonderfulDailog`3,0,6)"), V{to + "3+0+0+1=0=[S2]Ada+1-7001=1=0"});
    // Another activity or route: nothing.
    EXPECT_TRUE(devserver_test::askScript(client, pending, "Wonderful_Haoli(YunWonderfulDailog`3,0,8)", 300ms).empty());
    EXPECT_TRUE(devserver_test::askScript(client, pending, "Wonderful_Haoli(YunFestivalDialog`3,0,4)", 300ms).empty());
}

// The last item of a recipe is what the exchange yields, the others are what it uses up. The
// counts are set so that both recipes can be made at first, but not one after the other.
constexpr const char* kGoods =
    "window YunWonderfulDailog list=Wonderful_viewControl time=Wonderful_shengyushijian dots=Wonderful_shifoulingqu\n"
    "page 7 fn=Wonderful_xianshiqianggou answer=7 kind=rush\n"
    "good 7 price=500 item=8550=1=0 stock=1\n"
    "good 7 price=800 item=8551=10=1 stock=0\n"
    "page 11 fn=Wonderful_duihuan_system answer=11 kind=exchange\n"
    "recipe 11 items=8552=5=0-8553=5=0-8554=1=1\n"
    "recipe 11 items=8552=6=0-8555=1=0\n"
    "material 11 item=8552 count=10\n"
    "material 11 item=8553 count=5\n"
    "page 9 fn=Wonderful_QuanmingLibao answer=9 kind=giftbag\n"
    "bag 9 items=8550=1=0-8551=2=0 state=0\n";

TEST(EventServiceTest, GoodsRecipesAndTheGiftBag) {
    const auto w = devserver::parseEventWindow(kGoods);
    ASSERT_EQ(w.pages.size(), 3u);
    EXPECT_EQ(w.pages[1].materials.at("8552"), 10);
    // The head has a rush page and a gift bag page, so that a line can also fail by meeting the
    // wrong kind: a recipe or a material on the rush page, a good for a page that does not exist,
    // and a second bag on a page that has one.
    const std::string head = "window W\npage 7 fn=f answer=7 kind=rush\npage 9 fn=g answer=9 kind=giftbag\n";
    for (const std::string bad : {"good 8 price=1 item=1=1=0\n", "recipe 7 items=1=1=0-2=1=0\n", "good 7 price=1\n",
                                  "material 7 item=1 count=1\n", "bag 9 items=1=1=0-2=1=0\nbag 9 items=1=1=0-2=1=0\n"})
        EXPECT_THROW(devserver::parseEventWindow(head + bad), std::invalid_argument) << bad;

    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts, {w});
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text) { return devserver_test::askScript(client, pending, text, 2000ms); };
    using V = std::vector<std::string>;
    const std::string to = "opendialog`YunWonderfulDailog`";
    // Rush: in stock buyable, out of stock spent; a buy takes the last one; rows only on opening.
    EXPECT_EQ(ask("Wonderful_xianshiqianggou(YunWonderfulDailog`7,0)"), V{to + "7+0+1+500-8550=1=0+800-8551=10=1+0+0"});
    // The purchase takes the single piece in stock, so the first good turns from 0 to 1, the state
    // for sold out. Good 2 had no stock from the start, and asking for it below changes nothing.
    EXPECT_EQ(ask("Wonderful_xianshiqianggou(YunWonderfulDailog`7,1)"), V{to + "7+1+1"});
    EXPECT_EQ(events.goodsState("YunWonderfulDailog", "7", 1), 1);
    EXPECT_EQ(ask("Wonderful_xianshiqianggou(YunWonderfulDailog`7,2)"), V{to + "7+1+1"});
    // Exchange: usable while the materials last; one exchange uses them up for both recipes.
    EXPECT_EQ(ask("Wonderful_duihuan_system(YunWonderfulDailog`11,0)"),
              V{to + "11+1+1+8552=5=0-8553=5=0-8554=1=1+8552=6=0-8555=1=0+0+0"});
    // The exchange uses 5 of the 10 pieces of 8552 and all 5 of 8553. The first recipe then lacks
    // 8553, and the second needs 6 of 8552 where 5 are left, so both states fall from 1 to 0 at
    // once.
    EXPECT_EQ(ask("Wonderful_duihuan_system(YunWonderfulDailog`11,1)"), V{to + "11+0+0"});
    EXPECT_EQ(ask("Wonderful_duihuan_system(YunWonderfulDailog`11,2)"), V{to + "11+0+0"});
    EXPECT_EQ(events.goodsState("YunWonderfulDailog", "11", 2), 0);
    // The gift bag: claimed once.
    EXPECT_EQ(ask("Wonderful_QuanmingLibao(YunWonderfulDailog`9,0)"), V{to + "9+0+8550=1=0-8551=2=0"});
    EXPECT_EQ(ask("Wonderful_QuanmingLibao(YunWonderfulDailog`9,1)"), V{to + "9+2"});
    EXPECT_EQ(ask("Wonderful_QuanmingLibao(YunWonderfulDailog`9,1)"), V{to + "9+2"});
    EXPECT_EQ(events.goodsState("YunWonderfulDailog", "9", 1), 2);
    // The page holds one bag, so row 2 does not exist and is reported as -1, which is none of the
    // real states.
    EXPECT_EQ(events.goodsState("YunWonderfulDailog", "9", 2), -1);
}

}  // namespace
// The numbers in choices say how many goods each showing offers: two at first and three after the
// refresh. With four goods in the pool the second showing has to run past the end and begin again.
constexpr const char* kShop =
    "window YunWonderfulDailog list=Wonderful_viewControl time=Wonderful_shengyushijian dots=Wonderful_shifoulingqu\n"
    "shop 15 fn=Wonderful_huodong_shengmishangdian refresh=Wonderful_shenmishangdian_shuaxin answer=15 seconds=3600 "
    "choices=2,3 des=<font color='#ffcc00'>one hour</font>\n"
    "good 15 key=1 item=8600=1=1 price=100 state=0\n"
    "good 15 key=2 item=8601=5=0 price=2000 state=1\n"
    "good 15 key=3 item=8601=2=0 price=10 state=0\n"
    "good 15 key=4 item=8600=1=0 price=20 state=0\n";

TEST(EventServiceTest, MysteryShopChoicesBuysAndRefreshes) {
    const auto w = devserver::parseEventWindow(kShop);
    ASSERT_EQ(w.shops.size(), 1u);
    EXPECT_EQ(w.shops[0].des, "<font color='#ffcc00'>one hour</font>");
    EXPECT_EQ(w.shops[0].pool.size(), 4u);
    // Refused are a good without a shop or without a key, a shop without its refresh function, a
    // showing of 0 goods, and a text with a plus sign, which would break the answer apart.
    for (const char* bad : {"window W\ngood 15 key=1 item=1=1=0\n", "window W\nshop 15 fn=f answer=15\n",
                            "window W\nshop 15 fn=f refresh=r answer=15 choices=0\n",
                            "window W\nshop 15 fn=f refresh=r answer=15 des=a+b\n",
                            "window W\nshop 15 fn=f refresh=r answer=15\ngood 15 item=1=1=0\n"})
        EXPECT_THROW(devserver::parseEventWindow(bad), std::invalid_argument) << bad;

    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts, {w});
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    // A second may pass between two calls: 3599 left reads as 3600.
    auto ask = [&](const std::string& text) {
        auto got = devserver_test::askScript(client, pending, text, 2000ms);
        // Sets a count of 3599 back to 3600, so that one second passing between the purchase and
        // the check does no harm. The plus signs are part of the search, so a price or an item id
        // with the same digits inside is left alone.
        for (auto& g : got)
            if (const size_t at = g.find("+3599+"); at != std::string::npos) g.replace(at, 6, "+3600+");
        return got;
    };
    using V = std::vector<std::string>;
    const std::string to = "opendialog`YunWonderfulDailog`";
    const std::string des = "+<font color='#ffcc00'>one hour</font>";
    // The answer gives the seconds, then for the two goods shown their states, their items and
    // their prices, and the text at the end. Good 2 is shown although its state 1 means that it
    // cannot be bought.
    EXPECT_EQ(ask("Wonderful_huodong_shengmishangdian(YunWonderfulDailog`15,0)"),
              V{to + "15+0+3600+1=0+2=1+1-8600=1=1+2-8601=5=0+1-1=100+2-1=2000" + des});
    // A buy of the buyable good takes it, states only; of a taken or missing one: unchanged.
    EXPECT_EQ(ask("Wonderful_huodong_shengmishangdian(YunWonderfulDailog`15,1)"), V{to + "15+0+3600+1=2+2=1"});
    EXPECT_EQ(events.goodState("YunWonderfulDailog", "15", "1"), 2);
    EXPECT_EQ(ask("Wonderful_huodong_shengmishangdian(YunWonderfulDailog`15,2)"), V{to + "15+0+3600+1=2+2=1"});
    EXPECT_EQ(ask("Wonderful_huodong_shengmishangdian(YunWonderfulDailog`15,9)"), V{to + "15+0+3600+1=2+2=1"});
    // A refresh shows the next three, round the pool, with the file's states.
    EXPECT_EQ(ask("Wonderful_shenmishangdian_shuaxin(YunWonderfulDailog`15,0)"),
              V{to + "15+0+3600+3=0+4=0+1=0+3-8601=2=0+4-8600=1=0+1-8600=1=1+3-1=10+4-1=20+1-1=100" + des});
    // The first showing used goods 1 and 2, so the next one has 3, 4 and again 1. Good 1 is back
    // at 0 although it was bought before, since a showing starts from the states of the file. Good
    // 2 is not on display now and therefore reports -1.
    EXPECT_EQ(events.goodState("YunWonderfulDailog", "15", "2"), -1);
    // Another route or answer number: nothing.
    EXPECT_TRUE(devserver_test::askScript(client, pending, "Wonderful_huodong_shengmishangdian(YunFestivalDialog`15,0)", 300ms).empty());
    EXPECT_TRUE(devserver_test::askScript(client, pending, "Wonderful_huodong_shengmishangdian(YunWonderfulDailog`16,0)", 300ms).empty());
}


namespace {

TEST(EventServiceTest, WheelOpensAndDrawsInTheFilesOrderUntilNoDrawsAreLeft) {
    // The two draw lines fix the results, so no chance is involved: first sector 1, then sector 0.
    // Sectors are counted from 0 in the order of their lines. The number for opening, 17, and the
    // one for drawing, 18, share one function.
    const std::string source = std::string(kWindow) +
                               "wheel 17 fn=Wonderful_zhuanpan_sys open=17 bet=18 count=2 used=0 score=0 flag=1\n"
                               "sector 17 awards=8650=1=0\nsector 17 awards=8651=20=1\n"
                               "win 17 line=Zu z=8650=1\n"
                               "draw 17 sector=1\ndraw 17 sector=0\n";
    for (const char* bad : {"window W\nsector 17 awards=1=1=0\n", "window W\nwheel 17 open=1 bet=2\n",
                            "window W\nwheel 17 fn=F bet=2\n", "window W\nwheel 17 fn=F open=1 bet=2\ndraw 17\n"})
        EXPECT_THROW(devserver::parseEventWindow(bad), std::invalid_argument) << bad;
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts, {devserver::parseEventWindow(source)});
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text, std::chrono::milliseconds wait) {
        return devserver_test::askScript(client, pending, text, wait);
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(ask("Wonderful_zhuanpan_sys(YunWonderfulDailog`17,0)", 2000ms),
              V{"opendialog`YunWonderfulDailog`17+0+2+0+0+1+Zu z=8650=1+8650=1=0-8651=20=1"});
    // Sector 1 is drawn. Behind it stand the draws used, 1, the score, 10, the draws left, 1, and
    // the award as item and count. The second draw ends with 2 used, a score of 20 and none left.
    EXPECT_EQ(ask("Wonderful_zhuanpan_sys(YunWonderfulDailog`18,1)", 2000ms),
              V{"opendialog`YunWonderfulDailog`18+1+1+10+1+8651+20"});
    EXPECT_EQ(ask("Wonderful_zhuanpan_sys(YunWonderfulDailog`18,1)", 2000ms),
              V{"opendialog`YunWonderfulDailog`18+0+2+20+0+8650+1"});
    // None left: no answer, the counts stay.
    EXPECT_TRUE(ask("Wonderful_zhuanpan_sys(YunWonderfulDailog`18,1)", 300ms).empty());
    EXPECT_EQ(ask("Wonderful_zhuanpan_sys(YunWonderfulDailog`17,0)", 2000ms),
              V{"opendialog`YunWonderfulDailog`17+0+0+2+20+1+Zu z=8650=1+8650=1=0-8651=20=1"});
    // The sectors drawn are kept in order. The third request came when no draws were left and
    // added nothing.
    EXPECT_EQ(events.wheelDraws("YunWonderfulDailog", "17"), (std::vector<int>{1, 0}));
    // Another window's route gets nothing.
    EXPECT_TRUE(ask("Wonderful_zhuanpan_sys(YunFestivalDialog`17,0)", 300ms).empty());
}

// An entry call is recorded whether or not a map function is set. Once enterMap has set one, an
// entry line with a map and a file hands both to it, here 102 and 2, while an entry without them
// is still only recorded. A map given without its file is refused by the parser.
TEST(EventServiceTest, EntryCallsAreRecordedAndWithTheSwitchOnLeadOntoTheirMap) {
    const std::string source = std::string(kWindow) + "entry 1 fn=Wonderful_shuaguai_enter map=102 file=2\n"
                                                      "entry 7 fn=jierishuaguai_enter\n";
    for (const char* bad : {"window W\nentry 1 map=1 file=1\n", "window W\nentry fn=F\n",
                            "window W\nentry 1 fn=F map=102\n", "entry 1 fn=F\n"})
        EXPECT_THROW(devserver::parseEventWindow(bad), std::invalid_argument) << bad;
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts, {devserver::parseEventWindow(source)});
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text) { return devserver_test::askScript(client, pending, text, 300ms); };
    std::vector<std::pair<int, unsigned>> stages;
    // Off: recorded only, nothing answered.
    EXPECT_TRUE(ask("Wonderful_shuaguai_enter()").empty());
    // An empty call to the list function is neither answered nor recorded as an entry; only
    // functions named on entry lines count.
    EXPECT_TRUE(ask("Wonderful_viewControl()").empty());
    events.enterMap([&](std::int32_t map, std::uint32_t file) { stages.emplace_back(map, file); });
    ask("Wonderful_shuaguai_enter()");
    ask("jierishuaguai_enter(7)");
    // The first function appears twice, once from before the map function was set and once from
    // after. The arguments are kept as they were sent.
    EXPECT_EQ(events.entered(), (std::vector<std::string>{"Wonderful_shuaguai_enter()", "Wonderful_shuaguai_enter()",
                                                          "jierishuaguai_enter(7)"}));
    // Only the entry with a map leads anywhere.
    EXPECT_EQ(stages, (std::vector<std::pair<int, unsigned>>{{102, 2}}));
}

// The held lines are the bag of one page, and its states follow from it. On page 17, two pieces of
// 8552 serve either gift 2 or gift 3. On page 30, offer 1 uses up all five pieces and leaves
// nothing for offer 2.
constexpr const char* kFestivalGifts =
    "window YunFestivalDialog list=JieRiHuoDongViewControl time=jierihuodong_shijian dots=jieriqingdian_kelingqujiangli\n"
    "festivalgift 17 fn=jieirhaoli_dakai answer=17 des=<font color='#ffcc00'>gifts</font> for all\n"
    "gift 17 index=1 consume=8553=5=0 awards=7001=1=0-7002=5=1\n"
    "gift 17 index=2 consume=8552=1=0 awards=7004=1=0\n"
    "gift 17 index=3 consume=8552=2=0\n"
    "held 17 item=8552 count=2\n"
    "overgift 4 fn=jierihuodong_meirichongzhi answer=6 awards=7001=1=0-7002=5=1\n"
    "overgift 5 fn=jierihuodong_meirichongzhi2 answer=7 awards=7001=1=0-7002=5=1 recharge=0\n"
    "resexchange 30 fn=JieRi_cailiaoduihuan answer=30 des=swap\n"
    "offer 30 index=1 value=5 give=8552=5=0 get=7001=1=0\n"
    "offer 30 index=2 value=1 give=8552=1=0 get=7002=1=1\n"
    "held 30 item=8552 count=5\n";

TEST(EventServiceTest, FestivalGiftOverGiftAndResourceExchange) {
    const auto w = devserver::parseEventWindow(kFestivalGifts);
    ASSERT_EQ(w.giftPages.size(), 4u);
    EXPECT_EQ(w.giftPages[0].des, "<font color='#ffcc00'>gifts</font> for all");
    const std::string head = "window W\nfestivalgift 17 fn=f answer=17\nresexchange 30 fn=g answer=30\n";
    // Lines that belong to a page must find one with their id and of their own kind: gift 18 has
    // no page and offer 17 meets a page of gifts. The rest lack an index, an item or a function,
    // or have a plus sign in the text.
    for (const std::string bad : {"gift 18 index=1 consume=1=1=0\n", "gift 17 consume=1=1=0\n", "gift 17 index=1\n",
                                  "offer 17 index=1 give=1=1=0\n", "held 30 count=1\n", "overgift 4 answer=6\n",
                                  "resexchange 31 fn=h answer=31 des=a+b\n"})
        EXPECT_THROW(devserver::parseEventWindow(head + bad), std::invalid_argument) << bad;

    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts, {w});
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text) { return devserver_test::askScript(client, pending, text, 2000ms); };
    using V = std::vector<std::string>;
    const std::string to = "opendialog`YunFestivalDialog`";
    // Festival gifts: claimable while the bag holds the consumed item; the list with the first
    // opening only; a claim uses the item.
    EXPECT_EQ(ask("jieirhaoli_dakai(YunFestivalDialog`17,0)"),
              V{to + "17+1+0+0+1-8553=5=0-7001=1=0-7002=5=1+2-8552=1=0-7004=1=0+3-8552=2=0+"
                     "<font color='#ffcc00'>gifts</font> for all"});
    // In this page's states 0 can be claimed, 1 cannot and 2 is claimed. Gift 2 takes one of the
    // two pieces of 8552, and gift 3, which needs two, falls from 0 to 1 in the same answer. Gift
    // 1 was at 1 all along because no 8553 is held.
    EXPECT_EQ(ask("jieirhaoli_dakai(YunFestivalDialog`17,2)"), V{to + "17+1+2+1"});
    EXPECT_EQ(ask("jieirhaoli_dakai(YunFestivalDialog`17,1)"), V{to + "17+1+2+1"});
    // Asking with 0 again brings the states alone. The list and the text went out with the first
    // opening and are not repeated.
    EXPECT_EQ(ask("jieirhaoli_dakai(YunFestivalDialog`17,0)"), V{to + "17+1+2+1"});
    EXPECT_EQ(events.giftPageState("YunFestivalDialog", "17", "2"), 2);
    EXPECT_EQ(events.giftPageState("YunFestivalDialog", "17", "9"), -1);
    // The over-gift: 2 until the recharge (a test's, or its second), then 0, 1 once claimed.
    EXPECT_EQ(ask("jierihuodong_meirichongzhi(YunFestivalDialog`6,0)"), V{to + "6+2+7001=1=0-7002=5=1"});
    // Before the recharge a claim changes nothing and answers 2. The second over-gift has
    // recharge=0 in its line and can therefore be claimed without any call from the test.
    EXPECT_EQ(ask("jierihuodong_meirichongzhi(YunFestivalDialog`6,1)"), V{to + "6+2"});
    EXPECT_EQ(ask("jierihuodong_meirichongzhi2(YunFestivalDialog`7,0)"), V{to + "7+0+7001=1=0-7002=5=1"});
    // The page is named by its id 4 here and in giftPageState, while the client's call and the
    // answer carry the number 6. Mixing up the two would miss the page.
    events.recharge("YunFestivalDialog", "4");
    EXPECT_EQ(ask("jierihuodong_meirichongzhi(YunFestivalDialog`6,0)"), V{to + "6+0+7001=1=0-7002=5=1"});
    EXPECT_EQ(ask("jierihuodong_meirichongzhi(YunFestivalDialog`6,1)"), V{to + "6+1"});
    EXPECT_EQ(events.giftPageState("YunFestivalDialog", "4", ""), 1);
    // The exchange: usable while the bag holds the given item; one exchange can spend both.
    EXPECT_EQ(ask("JieRi_cailiaoduihuan(YunFestivalDialog`30,0)"),
              V{to + "30+1-1+2-1+1-5-8552=5=0-7001=1=0+2-1-8552=1=0-7002=1=1+swap"});
    // Here 1 means usable and 0 not, the reverse of the gift page. Offer 1 takes all five pieces
    // of 8552, so offer 2, which needs one, becomes unusable too, and asking for it afterwards
    // changes nothing.
    EXPECT_EQ(ask("JieRi_cailiaoduihuan(YunFestivalDialog`30,1)"), V{to + "30+1-0+2-0"});
    EXPECT_EQ(ask("JieRi_cailiaoduihuan(YunFestivalDialog`30,2)"), V{to + "30+1-0+2-0"});
    EXPECT_EQ(events.giftPageState("YunFestivalDialog", "30", "1"), 0);
    // Another route: nothing.
    EXPECT_TRUE(devserver_test::askScript(client, pending, "JieRi_cailiaoduihuan(YunWonderfulDailog`30,0)", 300ms).empty());
}

// The braces in status, total and own are filled with the present count, so opened{} reads opened0
// at first and all{} reads all4. The second button is grey from the start, and the purchase begins
// one short of the 5 that its first tier needs.
constexpr const char* kLuckyBox =
    "window YunFestivalDialog list=JieRiHuoDongViewControl time=jierihuodong_shijian dots=jieriqingdian_kelingqujiangli\n"
    "luckybox 16 fn=JieRi_LuckyBox_dakai answer=16 item=8650=1=0 status=opened{}\n"
    "luckybutton 16 value=1 state=0 price=100 text=one\n"
    "luckybutton 16 value=3 state=1 price=250 text=three\n"
    "luckyrecord 16 line=<font size='40'>X Y=7001=1\n"
    "luckyresult 16 item=7002=2\n"
    "luckyresult 16 item=8651=50\n"
    "purchase 15 fn=Whole_qianggou_dakai buy=Whole_qianggou_buy answer=15 price=500 item=8550=1=0 count=4 limit=2 "
    "total=all{} own=me{} note=limit2\n"
    "purchasetier 15 index=1 need=5 item=7001=1=0 des=<b>five</b> buys\n"
    "purchasetier 15 index=2 need=20 item=7002=5=1 des=twenty\n";

TEST(EventServiceTest, LuckyBoxAndWholePeoplePurchase) {
    const auto w = devserver::parseEventWindow(kLuckyBox);
    ASSERT_EQ(w.luckyBoxes.size(), 1u);
    EXPECT_EQ(w.luckyBoxes[0].records, (std::vector<std::string>{"<font size='40'>X Y=7001=1"}));
    ASSERT_EQ(w.purchases.size(), 1u);
    EXPECT_EQ(w.purchases[0].tiers[0].des, "<b>five</b> buys");
    const std::string head = "window W\nluckybox 16 fn=f answer=16\npurchase 15 fn=g buy=h answer=15\n";
    // Besides wrong ids and missing keys this covers the limits of the kinds: a lucky box takes no
    // third button, and a purchase must name its own function for buying.
    for (const std::string bad : {"luckybutton 17 value=1\n", "luckyrecord 16\n", "luckyrecord 16 line=a+b\n",
                                  "luckyresult 16\n", "purchasetier 15 need=5 item=1=1=0\n",
                                  "purchasetier 16 index=1 need=5 item=1=1=0\n", "purchase 14 fn=g answer=14\n",
                                  "luckybutton 16 value=1\nluckybutton 16 value=2\nluckybutton 16 value=3\n"})
        EXPECT_THROW(devserver::parseEventWindow(head + bad), std::invalid_argument) << bad;

    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts, {w});
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text) { return devserver_test::askScript(client, pending, text, 2000ms); };
    using V = std::vector<std::string>;
    const std::string to = "opendialog`YunFestivalDialog`";
    // The lucky box: a buy draws as many results as its value from the file's order, cycling; a
    // greyed button's buy draws none.
    EXPECT_EQ(ask("JieRi_LuckyBox_dakai(YunFestivalDialog`16,0)"),
              V{to + "16+0+1-0-100-one+3-1-250-three+opened0+8650=1=0+<font size='40'>X Y=7001=1"});
    EXPECT_EQ(ask("JieRi_LuckyBox_dakai(YunFestivalDialog`16,1)"), V{to + "16+1+opened1+7002=2"});
    // The button has state 1, so its purchase is answered without any results and the count stays
    // at 1. The next good purchase therefore goes on with the second result of the file.
    EXPECT_EQ(ask("JieRi_LuckyBox_dakai(YunFestivalDialog`16,3)"), V{to + "16+3+opened1"});
    EXPECT_EQ(ask("JieRi_LuckyBox_dakai(YunFestivalDialog`16,1)"), V{to + "16+1+opened2+8651=50"});
    // The file has two results, so the third draw begins again with the first one.
    EXPECT_EQ(ask("JieRi_LuckyBox_dakai(YunFestivalDialog`16,1)"), V{to + "16+1+opened3+7002=2"});
    EXPECT_EQ(events.luckyOpened("YunFestivalDialog", "16"), 3);
    // The purchase: a buy raises the count, which makes tier 1 claimable; a claim marks it got;
    // the tier texts go with an opening only; the buy greys at the limit.
    EXPECT_EQ(ask("Whole_qianggou_dakai(YunFestivalDialog`15,0)"),
              V{to + "15+0+500+8550=1=0+all4+me0+limit2+1+1+1-7001=1=0-<b>five</b> buys+2-7002=5=1-twenty"});
    // A claim of tier 1 at a count of 4 where 5 are needed: its state stays 1. Since this is not
    // an opening, the tier texts are left out.
    EXPECT_EQ(ask("Whole_qianggou_dakai(YunFestivalDialog`15,1)"), V{to + "15+0+500+8550=1=0+all4+me0+limit2+1+1"});
    // The purchase raises both counts. At 5 the first tier is reached and turns from 1 to 0, and
    // the second one, which needs 20, stays at 1.
    EXPECT_EQ(ask("Whole_qianggou_buy(YunFestivalDialog`15)"), V{to + "15+0+500+8550=1=0+all5+me1+limit2+0+1"});
    EXPECT_EQ(events.purchaseCount("YunFestivalDialog", "15"), 5);
    EXPECT_EQ(ask("Whole_qianggou_dakai(YunFestivalDialog`15,1)"), V{to + "15+0+500+8550=1=0+all5+me1+limit2+2+1"});
    EXPECT_EQ(events.purchaseTierState("YunFestivalDialog", "15", "1"), 2);
    EXPECT_EQ(ask("Whole_qianggou_buy(YunFestivalDialog`15)"), V{to + "15+1+500+8550=1=0+all6+me2+limit2+2+1"});
    // The second purchase reached the limit of 2 and set the first figure to 1. A further one is
    // answered with the same counts, 6 and 2, so nothing is bought past the limit.
    EXPECT_EQ(ask("Whole_qianggou_buy(YunFestivalDialog`15)"), V{to + "15+1+500+8550=1=0+all6+me2+limit2+2+1"});
    EXPECT_EQ(events.purchaseTierState("YunFestivalDialog", "15", "9"), -1);
    // Another route: nothing.
    EXPECT_TRUE(devserver_test::askScript(client, pending, "Whole_qianggou_buy(YunWonderfulDailog`15)", 300ms).empty());
}

// The score of 150 lies between the needs of the first two tiers. The first is marked as got in
// the file and starts at 2, the second and third start at 1. The siege starts at 0, ready to be
// claimed.
constexpr const char* kRevelry =
    "window YunFestivalDialog list=JieRiHuoDongViewControl time=jierihuodong_shijian dots=jieriqingdian_kelingqujiangli\n"
    "revelry 11 fn=JieRi_xunbao_dakai answer=11 score=150\n"
    "revelrytier 11 need=100 item=7001=1=0 got=1\n"
    "revelrytier 11 need=200 item=7002=5=1\n"
    "revelrytier 11 need=400 item=7003=1=0\n"
    "siege 12 fn=JieRi_gongchengzhan answer=12 state=0 items=7001=1=0-7002=5=1\n"
    "siegetext 12 line=<b>first</b> text\n"
    "siegetext 12 line=second\n";

TEST(EventServiceTest, RevelryLadderAndSiegeRewards) {
    const auto w = devserver::parseEventWindow(kRevelry);
    ASSERT_EQ(w.revelries.size(), 1u);
    ASSERT_EQ(w.sieges.size(), 1u);
    EXPECT_EQ(w.sieges[0].texts, (std::vector<std::string>{"<b>first</b> text", "second"}));
    const std::string head = "window W\nrevelry 11 fn=f answer=11\nsiege 12 fn=g answer=12\n";
    // A tier needs both its score and its item, and its id must belong to a revelry line. A siege
    // has room for two texts, so a third is refused, as is a text with a plus sign.
    for (const std::string bad : {"revelrytier 10 need=1 item=1=1=0\n", "revelrytier 11 item=1=1=0\n",
                                  "revelrytier 11 need=1\n", "siegetext 13 text=a\n", "siegetext 12 line=a+b\n",
                                  "siegetext 12 line=a\nsiegetext 12 line=b\nsiegetext 12 line=c\n",
                                  "revelry 14 answer=14\n"})
        EXPECT_THROW(devserver::parseEventWindow(head + bad), std::invalid_argument) << bad;

    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts, {w});
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text) { return devserver_test::askScript(client, pending, text, 2000ms); };
    using V = std::vector<std::string>;
    const std::string to = "opendialog`YunFestivalDialog`";
    const std::string rewards = "+100-7001=1=0+200-7002=5=1+400-7003=1=0";
    // The states follow the score; a claim of a tier not reached changes nothing; the score
    // raised, tier 2 becomes claimable and its claim marks it got.
    EXPECT_EQ(ask("JieRi_xunbao_dakai(YunFestivalDialog`11,0)"), V{to + "11+150+2+1+1" + rewards});
    // Tier 2 needs 200 and the score is 150, so the claim changes nothing. Unlike the gift pages,
    // this kind sends its rewards with each answer, also after a claim.
    EXPECT_EQ(ask("JieRi_xunbao_dakai(YunFestivalDialog`11,2)"), V{to + "11+150+2+1+1" + rewards});
    // 150 + 50 gives exactly the 200 that tier 2 needs, and reaching the figure is enough: its
    // state falls from 1 to 0.
    events.addRevelryScore("YunFestivalDialog", "11", 50);
    EXPECT_EQ(events.revelryTierState("YunFestivalDialog", "11", 2), 0);
    EXPECT_EQ(ask("JieRi_xunbao_dakai(YunFestivalDialog`11,2)"), V{to + "11+200+2+2+1" + rewards});
    // Only the granted claim is listed. The earlier request for the same tier was refused and does
    // not appear, which differs from the celebration's list.
    EXPECT_EQ(events.revelryClaims("YunFestivalDialog", "11"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(events.revelryScore("YunFestivalDialog", "11"), 200);
    EXPECT_EQ(events.revelryTierState("YunFestivalDialog", "11", 4), -1);
    // The siege: the whole page on opening, a claim turns 0 into 2 and answers the state alone.
    EXPECT_EQ(ask("JieRi_gongchengzhan(YunFestivalDialog`12,0)"), V{to + "12+0+7001=1=0-7002=5=1+<b>first</b> text+second"});
    EXPECT_EQ(ask("JieRi_gongchengzhan(YunFestivalDialog`12,1)"), V{to + "12+2"});
    EXPECT_EQ(ask("JieRi_gongchengzhan(YunFestivalDialog`12,1)"), V{to + "12+2"});
    EXPECT_EQ(events.siegeState("YunFestivalDialog", "12"), 2);
    // Two claims were sent and one counted, since the second found the state already at 2.
    EXPECT_EQ(events.siegeClaims("YunFestivalDialog", "12"), 1);
    // Another route: nothing.
    EXPECT_TRUE(devserver_test::askScript(client, pending, "JieRi_gongchengzhan(YunWonderfulDailog`12,0)", 300ms).empty());
}

TEST(EventServiceTest, TheSampleHundredServerWindow) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::EventService events(scripts,
                                   devserver::readEventFolder(std::string(std::getenv("VOMIRA_SOURCE_DIR")) + "/assets/events"));
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text) { return devserver_test::askScript(client, pending, text, 2000ms); };
    using V = std::vector<std::string>;
    const std::string to = "opendialog`YunHundredSerDialog`";
    EXPECT_EQ(ask("BaiFuHuoDongViewControl(YunHundredSerDialog`0)"), V{to + "0+1+2+3+4+5+6+7+8+9"});
    EXPECT_EQ(ask("BaiFuhuodong_shijian(YunHundredSerDialog`98,4)"), V{to + "98+7200"});
    EXPECT_EQ(ask("BaiFuqingdian_kelingqujiangli(YunHundredSerDialog`99)").size(), 1u);
    const auto hud = ask("BaiFuqingdian_kelingqujiangli()");
    ASSERT_EQ(hud.size(), 1u);
    EXPECT_EQ(hud[0].rfind("opendialog`control`47+1=1+", 0), 0u) << hud[0];
    // The charge gift: 150 of 100 and 500; a claim of tier 2 (not reached) changes nothing, of
    // tier 1 claims it; the amount raised to 500 makes tier 2 claimable.
    const std::string tiers = "+1-7001=1=0-7002=5=1+2-7003=1=0-7004=1=0-8550=1=0+100+500";
    EXPECT_EQ(ask("BaiFu_meirichongzhi(YunHundredSerDialog`1,0)"), V{to + "1+150+0+1" + tiers});
    // Tier 2 needs 500 and the amount stands at 150, so its state stays 1. The whole answer comes
    // back with the rewards, for a claim as for an opening.
    EXPECT_EQ(ask("BaiFu_meirichongzhi(YunHundredSerDialog`1,2)"), V{to + "1+150+0+1" + tiers});
    EXPECT_EQ(ask("BaiFu_meirichongzhi(YunHundredSerDialog`1,1)"), V{to + "1+150+2+1" + tiers});
    // 150 + 350 makes 500, just enough for tier 2 to become claimable. The claims list still holds
    // tier 1 alone, because the early request for tier 2 was not granted.
    events.addChargeAmount("YunHundredSerDialog", "1", 350);
    EXPECT_EQ(events.chargeTierState("YunHundredSerDialog", "1", 2), 0);
    EXPECT_EQ(events.chargeClaims("YunHundredSerDialog", "1"), (std::vector<std::string>{"1"}));
    // The fight rank: three places, the third free; a claim answers the state and places only.
    EXPECT_EQ(ask("BaiFuFightRank(YunHundredSerDialog`3,0)"),
              V{to + "3+0+1=[2区]Zuz+2=Ada+3=+8550=1=0+战力榜<font color='#ffcc00'>第一名</font>可领取"});
    // The claim turns the state from 0 to 2 and leaves out the item and the text. The third place
    // is free and keeps its empty name, so the answer always ends with three places here.
    EXPECT_EQ(ask("BaiFuFightRank(YunHundredSerDialog`3,1)"), V{to + "3+2+1=[2区]Zuz+2=Ada+3="});
    EXPECT_EQ(events.fightRankState("YunHundredSerDialog", "3"), 2);
    EXPECT_EQ(events.fightRankClaims("YunHundredSerDialog", "3"), 1);
    // The shared kinds under the window's names.
    EXPECT_EQ(ask("BaiFu_gongchengzhan(YunHundredSerDialog`8,0)"),
              V{to + "8+0+7001=1=0-7002=5=1+<font color='#ffcc00'>攻城战胜利方</font>可领取+只能领取一次"});
    EXPECT_EQ(ask("BaiFu_xunbao_dakai(YunHundredSerDialog`9,3)").size(), 1u);
    // The claim of tier 3 is granted and listed under the activity's id. The answer above is only
    // counted, since its content belongs to the sample file.
    EXPECT_EQ(events.revelryClaims("YunHundredSerDialog", "9"), (std::vector<std::string>{"3"}));
    // Tiers and places are refused when the line of their page is missing. A charge page needs its
    // function, a charge tier the amount it needs, and a place's text must not hold the plus sign
    // that separates the answer's parts.
    for (const std::string bad : {"window W\nchargetier 1 need=1 items=1=1=0\n", "window W\ncharge 1 answer=1\n",
                                  "window W\ncharge 1 fn=f answer=1\nchargetier 1 items=1=1=0\n",
                                  "window W\nfightrank 3 fn=f answer=3\nfightplace 3 line=a+b\n",
                                  "window W\nfightplace 3 line=a\n"})
        EXPECT_THROW(devserver::parseEventWindow(bad), std::invalid_argument) << bad;
}

}  // namespace
