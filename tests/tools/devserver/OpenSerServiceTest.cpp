// The open-server source and the three answers the service gives.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "devserver/OpenSerService.h"

namespace {

// A source line the parser refuses, naming it.
void expectRejected(const char* bad) {
    SCOPED_TRACE(bad);
    try {
        devserver::parseOpenSer(bad);
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
}

TEST(OpenSerSource, ReadsTheListAndDotsAndNamesABadLine) {
    const auto s = devserver::parseOpenSer("# comment\n\nlist 3 99 1\r\ndots 3=1 15=0\n");
    EXPECT_EQ(s.list, (std::vector<std::string>{"3", "99", "1"}));
    EXPECT_EQ(devserver::OpenSerService::listCommand(s), "opendialog`yunOpenserDialog`1+3+99+1");
    EXPECT_EQ(devserver::OpenSerService::dotsCommand(s), "opendialog`yunOpenserDialog`21+0+0+3=1+15=0");
    EXPECT_EQ(devserver::OpenSerService::hudDotsCommand(s), "opendialog`control`21+3=1+15=0");
    EXPECT_EQ(devserver::OpenSerService::hudDotsCommand(devserver::parseOpenSer("dots 3=1\nhud 1=1")),
              "opendialog`control`21+1=1");
    for (const char* bad : {"list 3 x", "dots 3", "dots =1", "tabs 1", "dots 3=1=2"}) {
        expectRejected(bad);
    }
}

TEST(OpenSerSource, ReadsTheContestsAndWritesTheirAnswers) {
    const auto s = devserver::parseOpenSer(
        "contest 1 2=10/3=1=0 0=30/40=1=1-20015=5=0\ngate 2 1\nrank 2 5 0\n"
        "place 2 1=2=[12区]龙哥 2=0=null\nrankaward 2 1/3=1=0-12=2=1 2/40=1=0\nrankdes 2 前三 名\n");
    const auto& c = s.contests;
    EXPECT_EQ(devserver::OpenSerContests::listReply(5, c.lists.at(1)), "5+2=10+0=30+1-3=1=0+2-40=1=1-20015=5=0");
    EXPECT_EQ(devserver::OpenSerContests::listReply(6, {}), "6");
    EXPECT_EQ(c.gates.at(2), 1);
    EXPECT_EQ(devserver::OpenSerContests::rankReply(c.ranks.at(2), true),
              "16+5+0+1=2=[12区]龙哥+2=0=null+1-3=1=0-12=2=1+2-40=1=0+前三 名");
    EXPECT_EQ(devserver::OpenSerContests::rankReply(c.ranks.at(2), false), "16+5+0+1=2=[12区]龙哥+2=0=null");
    for (const char* bad : {"contest 5 0/1=1=0", "contest 1 0", "contest 1 x/1=1=0", "contest 1 0/1=1", "gate 1 1",
                            "gate 2", "rank 2 5", "place 2 1=0", "place 2 1=0=a-b", "rankaward 2 0/1=1=0",
                            "rankdes 2 a+b"}) {
        expectRejected(bad);
    }
}

}  // namespace
