// Server texts shown by location, with the repeat filter of 1500 ms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/FrameDriver.h"
#include "support/game/ShownNotices.h"
#include "ui/alertdialogmanager.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace {

using ui::tipmsg::setServerGlobalStringMsg;

const std::vector<std::string>& shown() { return testsupport::shownNotices(); }

TEST(setServerGlobalStringMsg, ARepeatWithin1500msIsDroppedExceptAt6And13) {
    rt::FrameDriver driver;
    const rt::Value values[] = {rt::Value(7)};
    setServerGlobalStringMsg("得到%d金", 4, nullptr, values);
    setServerGlobalStringMsg("得到%d金", 4, nullptr, values);  // a repeat: dropped
    EXPECT_EQ(shown(), (std::vector<std::string>{"得到7金"}));
    driver.clock().advance(1500);
    setServerGlobalStringMsg("得到%d金", 4, nullptr, values);  // long enough after
    setServerGlobalStringMsg("a", 6);
    setServerGlobalStringMsg("a", 6);  // location 6 shows every time
    setServerGlobalStringMsg("b", 13);
    setServerGlobalStringMsg("b", 13);  // so does 13
    setServerGlobalStringMsg("c", 4);
    setServerGlobalStringMsg("d", 4);
    setServerGlobalStringMsg("c", 4);  // another text in between lets it through
    setServerGlobalStringMsg("", 4);   // nothing for an empty text
    EXPECT_EQ(shown(), (std::vector<std::string>{"得到7金", "得到7金", "a", "a", "b", "b", "c",
                                                 "d", "c"}));
}

TEST(setServerGlobalStringMsg, Location3OpensTheMessageBoxAnd1And2ShowNothing) {
    rt::FrameDriver driver;
    setServerGlobalStringMsg("x", 1);
    setServerGlobalStringMsg("y", 2);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(ui::alertdialogmanager::current());
    setServerGlobalStringMsg("z", 3);
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "z");
    EXPECT_TRUE(shown().empty());
}

}  // namespace
