// The open-server source and the three answers the service gives.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "devserver/OpenSerService.h"

namespace {

TEST(OpenSerSource, ReadsTheListAndDotsAndNamesABadLine) {
    const auto s = devserver::parseOpenSer("# comment\n\nlist 3 99 1\r\ndots 3=1 15=0\n");
    EXPECT_EQ(s.list, (std::vector<std::string>{"3", "99", "1"}));
    EXPECT_EQ(devserver::OpenSerService::listCommand(s), "opendialog`yunOpenserDialog`1+3+99+1");
    EXPECT_EQ(devserver::OpenSerService::dotsCommand(s), "opendialog`yunOpenserDialog`21+0+0+3=1+15=0");
    EXPECT_EQ(devserver::OpenSerService::hudDotsCommand(s), "opendialog`control`21+3=1+15=0");
    EXPECT_EQ(devserver::OpenSerService::hudDotsCommand(devserver::parseOpenSer("dots 3=1\nhud 1=1")),
              "opendialog`control`21+1=1");
    for (const char* bad : {"list 3 x", "dots 3", "dots =1", "tabs 1", "dots 3=1=2"}) {
        SCOPED_TRACE(bad);
        try {
            devserver::parseOpenSer(bad);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
}

}  // namespace
