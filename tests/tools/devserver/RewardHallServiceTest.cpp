// The test server's reward hall: its source lines and their errors, and the hall's calls
// answered over TCP: the page list, the red dots of the hall and of the main screen, the login
// page's data and a claim that marks a claimable day only; the online, welfare and offline
// pages' answers and claims, and gift codes recorded.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/GameServer.h"
#include "devserver/RewardHallService.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

using S = std::vector<std::string>;

TEST(RewardHallServiceTest, TheSourceLinesAndTheirErrors) {
    const auto s = devserver::parseRewardHall(
        "# the hall\nopen 3 1 2\ndot 101=1 102=0\nlogin count=3 states=2,2,0,1,1,1,1\naward day=1 items=7001=2=1-7002=1\n");
    EXPECT_EQ(s.open, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(s.dots, (S{"101=1", "102=0"}));
    EXPECT_EQ(s.loginCount, 3);
    EXPECT_EQ(s.loginStates, (std::vector<int>{2, 2, 0, 1, 1, 1, 1}));
    EXPECT_EQ(s.loginAwards, S{"1-7001=2=1-7002=1"});
    for (const char* bad : {"open 1 x\n", "login states=0\n", "login count=1 states=0,a\n", "award day=2\n",
                            "award items=1=1\n", "hall\n"})
        EXPECT_THROW(devserver::parseRewardHall(bad), std::invalid_argument) << bad;
    const auto sign = devserver::parseRewardHall("signin date=2023-1-31 signed=2,30\nsignaward days=5 state=1 items=7001=1-7002=2\n");
    EXPECT_EQ(sign.signYear, 2023);
    EXPECT_EQ(sign.signMonth, 1);
    EXPECT_EQ(sign.signDay, 31);
    EXPECT_EQ(sign.signedDays, (std::vector<int>{2, 30}));
    ASSERT_EQ(sign.signAwards.size(), 1u);
    EXPECT_EQ(sign.signAwards[0].items, "7001=1-7002=2");
    EXPECT_EQ(devserver::parseRewardHall("").signDay, 14);
    for (const char* bad : {"signin date=2024-2\n", "signin signed=1,x\n", "signaward state=1 items=1=1\n",
                            "signaward days=2 items=\n"})
        EXPECT_THROW(devserver::parseRewardHall(bad), std::invalid_argument) << bad;
}

// The test server with a reward hall of the source, and a client that asks it.
struct HallServer {
    explicit HallServer(std::string_view source) : scripts(server), hall(scripts, devserver::parseRewardHall(source)) {
        server.start();
        client = std::make_unique<devserver_test::PlainClient>(server.port());
    }
    S ask(const std::string& text, std::chrono::milliseconds wait = std::chrono::milliseconds(2000)) {
        return devserver_test::askScript(*client, pending, text, wait);
    }
    devserver::GameServer server;
    devserver::ScriptService scripts;
    devserver::RewardHallService hall;
    std::unique_ptr<devserver_test::PlainClient> client;
    devserver::Bytes pending;
};

TEST(RewardHallServiceTest, TheHallsCallsAreAnsweredAndAClaimMarksItsDay) {
    HallServer srv("open 3 1\ndot 101=1\nlogin count=3 states=2,0,0,1,1,1,1\naward day=2 items=7001=1\n");
    ASSERT_TRUE(srv.client->connected());
    const auto ask = [&](const std::string& text, std::chrono::milliseconds wait = std::chrono::milliseconds(2000)) {
        return srv.ask(text, wait);
    };
    const std::string h = "opendialog`YunRewardHallDialog`";
    EXPECT_EQ(ask("huodong_mianban()"), S{h + "11+3+1"});
    EXPECT_EQ(ask("shifouyoujianglingqu(YunRewardHallDialog`12,1)"), S{h + "12+101=1+103=1+102=1"});
    EXPECT_EQ(ask("leijidenglu_minbandakai,0()"), S{h + "4+3+2+0+0+1+1+1+1+2-7001=1"});
    // A claim of a day not due changes nothing; claiming the claimable days clears the dots.
    EXPECT_EQ(ask("leijidenglu_minbandakai,4()"), S{h + "4+3+2+0+0+1+1+1+1+2-7001=1"});
    ask("leijidenglu_minbandakai,2()");
    EXPECT_EQ(ask("leijidenglu_minbandakai,3()"), S{h + "4+3+2+2+2+1+1+1+1+2-7001=1"});
    EXPECT_EQ(ask("shifouyoujianglingqu(control`21,1)"), S{"opendialog`control`21+2=0"});
    // Calls of other windows are not the hall's.
    EXPECT_TRUE(ask("shifouyoujianglingqu(shenyiDialog`3,1)", std::chrono::milliseconds(300)).empty());
    EXPECT_EQ(srv.hall.records().size(), 7u);
}

TEST(RewardHallServiceTest, TheSignInPageSignsTodayOnceAndClaimsADueAward) {
    HallServer srv("signin signed=1,3\nsignaward days=2 state=2 items=7001=1-7002=1\n"
                   "signaward days=3 state=0 items=7003=1\nsignaward days=5 state=0 items=7001=5\n");
    ASSERT_TRUE(srv.client->connected());
    const auto ask = [&](const std::string& text, std::chrono::milliseconds wait = std::chrono::milliseconds(2000)) {
        return srv.ask(text, wait);
    };
    const std::string h = "opendialog`YunRewardHallDialog`";
    const std::string lists = "+2=7001=1-7002=1+3=7003=1+5=7001=5";
    EXPECT_EQ(ask("QianDao_QianDaoData()"), S{h + "1+1+3"});
    EXPECT_EQ(ask("QianDao_DaKai()"), S{h + "2+2024+2+14+2+0+2=2+3=0+5=0" + lists});
    // A claim of an award not reached changes nothing.
    EXPECT_EQ(ask("qiandaolingqu,3()"), S{h + "2+2024+2+14+2+0+2=2+3=0+5=0" + lists});
    // Signing in reaches the 3-day award, once; the signed days come first.
    const S signedIn{h + "1+1+3+14", h + "2+2024+2+14+3+1+2=2+3=1+5=0" + lists};
    EXPECT_EQ(ask("QianDao_ZengJia()"), signedIn);
    EXPECT_EQ(ask("QianDao_ZengJia()"), signedIn);
    EXPECT_EQ(ask("QianDao_QianDaoData()"), S{h + "1+1+3+14"});
    EXPECT_EQ(ask("qiandaolingqu,3()"), S{h + "2+2024+2+14+3+1+2=2+3=2+5=0" + lists});
    EXPECT_EQ(srv.hall.records().size(), 7u);
}

TEST(RewardHallServiceTest, TheOnlineWelfareAndOfflinePagesAnswerAndClaim) {
    for (const char* bad : {"online states=1,2 times=600", "online seconds=x", "welfare values=1", "offline exp=a"})
        EXPECT_THROW(devserver::parseRewardHall(bad), std::invalid_argument) << bad;
    HallServer srv("online seconds=1200 states=2,0,1,1 times=600,1800,1300,7200 week=5 weekstate=0 value=300\n"
                   "welfare values=0,30 states=0,0\noffline seconds=3700 exp=1500 claimed=0\n");
    ASSERT_TRUE(srv.client->connected());
    const auto ask = [&](const std::string& text) { return srv.ask(text); };
    const std::string h = "opendialog`YunRewardHallDialog`";
    const std::string awards = "+600-7001=1+1800-7002=2+1300-7003=3+7200-7001=4";
    EXPECT_EQ(ask("zaixiangjiangli_minbandakai,0()"), S{h + "3+5-0+300+1200+2+0+1+1" + awards});
    // A claim of an award not due changes nothing; the due one and the weekly one are claimed.
    EXPECT_EQ(ask("zaixiangjiangli_minbandakai,3()"), S{h + "3+5-0+300+1200+2+0+1+1" + awards});
    EXPECT_EQ(ask("zaixiangjiangli_minbandakai,2()"), S{h + "3+5-0+300+1200+2+2+1+1" + awards});
    EXPECT_EQ(ask("zaixiangjiangli_minbandakai,5()"), S{h + "3+5-2+300+1200+2+2+1+1" + awards});
    EXPECT_EQ(ask("shifouyoujianglingqu(YunRewardHallDialog`12,1)"), S{h + "12+103=0+102=0"});
    // Award 3 comes due when the seconds reach its time.
    srv.hall.setOnlineSeconds(1300);
    EXPECT_EQ(ask("zaixiangjiangli_minbandakai,0()"), S{h + "3+5-2+300+1300+2+2+0+1" + awards});

    const std::string welfare = h + "5+0+chongzhi=0+zhizun=30+chongzhi=0+zhizun=";
    EXPECT_EQ(ask("kqqd_zhizunhaoli_sys(YunRewardHallDialog`5,0)"), S{welfare + "0"});
    EXPECT_EQ(ask("kqqd_zhizunhaoli_sys(YunRewardHallDialog`5,1)"), S{welfare + "0"}) << "reward 1 wants a recharge";
    EXPECT_EQ(ask("kqqd_zhizunhaoli_sys(YunRewardHallDialog`5,2)"), S{welfare + "1"});

    EXPECT_EQ(ask("lixianjingyanlingqu()"), S{"opendialog`control`27+3700+0+1"});
    // Gift codes are recorded and answered with nothing.
    EXPECT_TRUE(srv.ask("xinshouka_other_shiyong(ABC-123)", std::chrono::milliseconds(300)).empty());
    const auto records = srv.hall.records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), "xinshouka_other_shiyong(ABC-123)");
}

}  // namespace
