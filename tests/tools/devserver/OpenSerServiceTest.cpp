// The open-server source and the three answers the service gives.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "devserver/GameServer.h"
#include "devserver/OpenSerService.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

// A source line the parser refuses, naming it.
void expectRejected(const char* bad) {
    // The trace names the line in a failure, as the callers run this in a loop over many lines.
    SCOPED_TRACE(bad);
    try {
        devserver::parseOpenSer(bad);
        // Another exception type is not caught here and fails the calling test. The message has to
        // hold the whole refused line, so that a bad source can be found from the error alone.
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
}

TEST(OpenSerSource, ReadsTheListAndDotsAndNamesABadLine) {
    // The source mixes a comment, a blank line and both line endings; a carriage return left on
    // the list line would show up in the last entry, "1".
    const auto s = devserver::parseOpenSer("# comment\n\nlist 3 99 1\r\ndots 3=1 15=0\n");
    EXPECT_EQ(s.list, (std::vector<std::string>{"3", "99", "1"}));
    // The list keeps the order of the source, 3 then 99 then 1, and is not sorted.
    EXPECT_EQ(devserver::OpenSerService::listCommand(s), "opendialog`yunOpenserDialog`1+3+99+1");
    EXPECT_EQ(devserver::OpenSerService::dotsCommand(s), "opendialog`yunOpenserDialog`21+0+0+3=1+15=0");
    // Without a hud line the HUD command falls back to the dots; the next check shows that a hud
    // line replaces them, leaving 1=1 and no 3=1.
    EXPECT_EQ(devserver::OpenSerService::hudDotsCommand(s), "opendialog`control`21+3=1+15=0");
    EXPECT_EQ(devserver::OpenSerService::hudDotsCommand(devserver::parseOpenSer("dots 3=1\nhud 1=1")),
              "opendialog`control`21+1=1");
    // In turn: an entry that is no number, a dot without a state, one without an id, an unknown
    // keyword and a dot with one part too many.
    for (const char* bad : {"list 3 x", "dots 3", "dots =1", "tabs 1", "dots 3=1=2"}) {
        expectRejected(bad);
    }
}

TEST(OpenSerSource, ReadsTheContestsAndWritesTheirAnswers) {
    const auto s = devserver::parseOpenSer(
        "contest 1 2=10/3=1=0 0=30/40=1=1-20015=5=0\ngate 2 1\nrank 2 5 0\n"
        "place 2 1=2=[12区]龙哥 2=0=null\nrankaward 2 1/3=1=0-12=2=1 2/40=1=0\nrankdes 2 前三 名\n");
    const auto& c = s.contests;
    // Each source row is state=value/awards. The answer writes the state pairs first and then the
    // awards, each led by its row number from 1, so "2=10/3=1=0" becomes "2=10" and later
    // "1-3=1=0".
    EXPECT_EQ(devserver::OpenSerContests::listReply(5, c.lists.at(1)), "5+2=10+0=30+1-3=1=0+2-40=1=1-20015=5=0");
    // A contest without rows gives the answer number alone, with no trailing separator.
    EXPECT_EQ(devserver::OpenSerContests::listReply(6, {}), "6");
    EXPECT_EQ(c.gates.at(2), 1);
    // With true the awards and the description follow the places; with false the answer ends after
    // the places. The description keeps its inner space, so it is read as the rest of the line and
    // not as one word.
    EXPECT_EQ(devserver::OpenSerContests::rankReply(c.ranks.at(2), true),
              "16+5+0+1=2=[12区]龙哥+2=0=null+1-3=1=0-12=2=1+2-40=1=0+前三 名");
    EXPECT_EQ(devserver::OpenSerContests::rankReply(c.ranks.at(2), false), "16+5+0+1=2=[12区]龙哥+2=0=null");
    // The marks that join the answer's parts are refused inside free text: "-" in a place's name
    // and "+" in a description. Contest 5 and gate 1 show that the numbers are limited too, not
    // just their form.
    for (const char* bad : {"contest 5 0/1=1=0", "contest 1 0", "contest 1 x/1=1=0", "contest 1 0/1=1", "gate 1 1",
                            "gate 2", "rank 2 5", "place 2 1=0", "place 2 1=0=a-b", "rankaward 2 0/1=1=0",
                            "rankdes 2 a+b"}) {
        expectRejected(bad);
    }
}

TEST(OpenSerSource, ReadsTheFundFinanceAndWheelAndWritesTheirOpenAnswers) {
    const auto s = devserver::parseOpenSer(
        "fund left=60 eligible=0 amount=500\nfundlevel 1=10 0=20\nfinance value=88 state=2\n"
        "financerow 第1天=8=1\nwheel left=30 draws=3 flag=1 value=4\nwheelwin [2区]龙哥=金砖=3\nwheeldraw 3 元宝 100\n");
    // The levels close the answer in source order, 1=10 before 0=20.
    EXPECT_EQ(devserver::OpenSerFund::fundReply(s.fund), "11+60+0+0=500+1=10+0=20");
    EXPECT_EQ(devserver::OpenSerFund::financeReply(s.fund), "14+88+2+第1天=8=1");
    EXPECT_EQ(devserver::OpenSerFund::wheelReply(s.fund), "12+30+3+1+4+[2区]龙哥=金砖=3");
    // A wheeldraw line does not appear in the wheel's open answer above, so it is checked in the
    // parsed order instead.
    ASSERT_EQ(s.fund.order.size(), 1u);
    EXPECT_EQ(s.fund.order[0].prize, "元宝");
    // Unknown keys such as "size" are refused like bad values, and so are names holding "=" or
    // "+", which would split into extra fields in the answer.
    for (const char* bad : {"fund left=x", "fund size=1", "fundlevel 1", "fundlevel a=1", "finance value", "financerow a=b",
                            "financerow a=b+c=1", "wheel draws=-", "wheelwin a=b", "wheeldraw 1 元宝", "wheeldraw 1 a=b 2",
                            "wheeldraw x a 1"}) {
        expectRejected(bad);
    }
}

TEST(OpenSerSource, ReadsTheGiftBagsBossesAndSiegeAndWritesTheirAnswers) {
    const auto s = devserver::parseOpenSer(
        "giftbag 0 1-3=5=0-12=2=0\ngiftbag 2 2-40=1=1\nboss 8101=2=1 8102=0=2\nboss 8103=0=3\n"
        "bosspage 1 1-3=1=0\nsiege 0 20015=200=0-40=2=0\n");
    // Each giftbag line adds one bag. The states of all bags come first, 0 and 2, then their
    // awards; the leading "1-" and "2-" are taken from the source and not counted up by the
    // answer.
    EXPECT_EQ(devserver::OpenSerGifts::giftReply(s.gifts), "2+0+2+1-3=5=0-12=2=0+2-40=1=1");
    // The second boss line adds to the first, giving three bosses joined by "-". The page's state
    // 1 stands before them and its awards after them.
    EXPECT_EQ(devserver::OpenSerGifts::bossReply(s.gifts), "3+1+8101=2=1-8102=0=2-8103=0=3+1-3=1=0");
    // A siege line has no row number before its awards, unlike a gift bag or a boss page, which is
    // why "siege 0 1-3=1=0" is among the refused lines.
    EXPECT_EQ(devserver::OpenSerGifts::siegeReply(s.gifts), "4+0+20015=200=0-40=2=0");
    for (const char* bad : {"giftbag 0", "giftbag x 1-3=1=0", "giftbag 0 3=1=0", "giftbag 0 1-3=1", "boss 8101=2",
                            "boss a=1=1", "bosspage 0 1-a=1=0", "siege 0 1-3=1=0", "siege 0 3=1=0+1"}) {
        expectRejected(bad);
    }
}

TEST(OpenSerSource, ReadsTheConsumePagesAndWritesTheirAnswers) {
    const auto s = devserver::parseOpenSer(
        "snatch period=2 left=60 value1=0 value2=3\nsnatchrank 2 1=0=[2区]龙哥 2=1=null\nsnatchaward 2 1-3=1=0-12=2=0\n"
        "consume left=90 value=5\nconsumeplace 1=1=阿木 2=0=null\nconsumeaward 1-40=1=0\nconsumedes 前三 名\n");
    // Places and awards are kept by period, and the period asked for picks which of them follow
    // the four head values.
    EXPECT_EQ(devserver::OpenSerConsume::snatchReply(s.consume, 2), "9+60+2+0+3+1=0=[2区]龙哥+2=1=null+1-3=1=0-12=2=0");
    // Period 1 has no rows in the source, so only the head is left; it still names period 2, the
    // one set by the snatch line and not the one asked for.
    EXPECT_EQ(devserver::OpenSerConsume::snatchReply(s.consume, 1), "9+60+2+0+3");
    EXPECT_EQ(devserver::OpenSerConsume::rankReply(s.consume), "10+90+5+0+1=1=阿木+2=0=null+1-40=1=0+前三 名");
    // Period 4 is refused, an empty value after "left=" does not count as 0, and names and
    // descriptions follow the same separator rules as the contest lines.
    for (const char* bad : {"snatch period=x", "snatch size=1", "snatchrank 4 1=0", "snatchrank 1 1", "snatchrank 1 1=0=a-b",
                            "snatchaward 1 1", "snatchaward 1 x-3=1=0", "consume left=", "consumeplace 1=0",
                            "consumeaward 1-3=1", "consumedes a+b"}) {
        expectRejected(bad);
    }
}

using S = std::vector<std::string>;

TEST(OpenSerContestsTest, ListsClaimsGatesAndRankViewsAreAnsweredOverTcp) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    // The service registers on the script service, which in turn sits on the server, so they are
    // built in this order and before the start. In the contest rows 2 marks a row that cannot be
    // claimed and 0 one that can.
    devserver::OpenSerService service(
        scripts, devserver::parseOpenSer("contest 1 2=10/3=1=0 0=30/40=1=1\ngate 3 1\nrank 2 5 0\n"
                                         "place 2 1=2=a 2=0=null 3=0=b\nrankaward 2 1/3=1=0\nrankdes 2 d\n"));
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    devserver::Bytes pending;
    // The pending bytes are shared by all calls, so what one read leaves over is there for the
    // next one.
    const auto ask = [&](const std::string& text) {
        return devserver_test::askScript(client, pending, text, std::chrono::milliseconds(2000));
    };
    const std::string h = "opendialog`yunOpenserDialog`";
    EXPECT_EQ(ask("jingjihuodong_sys(yunOpenserDialog`5,1,0)"), S{h + "5+2=10+0=30+1-3=1=0+2-40=1=1"});
    // A row not claimable (or not there) changes nothing; the claimable one becomes claimed.
    EXPECT_EQ(ask("jingjihuodong_sys(yunOpenserDialog`95,1,1)"), S{h + "95+2=10+0=30+1-3=1=0+2-40=1=1"});
    // Row 7 does not exist; the claim is still answered, with the unchanged list under number 95.
    EXPECT_EQ(ask("jingjihuodong_sys(yunOpenserDialog`95,1,7)"), S{h + "95+2=10+0=30+1-3=1=0+2-40=1=1"});
    // Row 2 had state 0, so the claim turns "0=30" into "1=30", and the same answer already shows
    // the new state.
    EXPECT_EQ(ask("jingjihuodong_sys(yunOpenserDialog`95,1,2)"), S{h + "95+2=10+1=30+1-3=1=0+2-40=1=1"});
    // Contest 2 is not in the source, which gives the bare number as with an empty list.
    EXPECT_EQ(ask("jingjihuodong_sys(yunOpenserDialog`6,2,0)"), S{h + "6"});
    EXPECT_EQ(ask("CheckHaoliView(yunOpenserDialog`15,3)"), S{h + "15+1"});
    // A gate the source does not name is answered with 0.
    EXPECT_EQ(ask("CheckHaoliView(yunOpenserDialog`15,2)"), S{h + "15+0"});
    // The first view carries the awards and the description; later answers the states alone.
    EXPECT_EQ(ask("jingjihuodong_rank_sys(yunOpenserDialog`16,2,0)"), S{h + "16+5+0+1=2=a+2=0=null+3=0=b+1-3=1=0+d"});
    // A last argument of 1 claims: place 2 goes from 0 to 2, while place 3, also at 0, stays as it
    // was. The next view shows that the change is kept.
    EXPECT_EQ(ask("jingjihuodong_rank_sys(yunOpenserDialog`16,2,1)"), S{h + "16+5+0+1=2=a+2=2=null+3=0=b"});
    EXPECT_EQ(ask("jingjihuodong_rank_sys(yunOpenserDialog`16,2,0)"), S{h + "16+5+0+1=2=a+2=2=null+3=0=b"});
    // Only claims that changed something are listed; the tries on rows 1 and 7 left no entry.
    EXPECT_EQ(service.contests().claims(), (S{"1,2", "rank 2,2"}));
}

}  // namespace
