// Showing texts to the player: formatting, where they go, and the repeat filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/FrameDriver.h"
#include "ui/alertdialogmanager.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/tipmsg/stagenoticelabel.h"

namespace {

using ui::tipmsg::setServerGlobalStringMsg;

std::vector<std::string> shown() { return ui::tipmsg::stagenoticelabel::getMe()->shown(); }

TEST(Notice, TextsAreFormattedAndShownByLocation) {
    rt::FrameDriver driver;
    setServerGlobalStringMsg("%s加入了你的队伍", 6, nullptr, "新人");
    setServerGlobalStringMsg("", 6);
    setServerGlobalStringMsg("只记录", 1);
    setServerGlobalStringMsg("也只记录", 2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"新人加入了你的队伍"}));
    setServerGlobalStringMsg("等级%d", 3, nullptr, 5);
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "等级5");
    EXPECT_EQ(shown().size(), 1u);
}

TEST(Notice, ARepeatWithin1500msIsDroppedExceptAtLocations6And13) {
    rt::FrameDriver driver;
    setServerGlobalStringMsg("背包已满", 0);
    setServerGlobalStringMsg("背包已满", 0);  // dropped
    driver.clock().advance(1499);
    setServerGlobalStringMsg("背包已满", 0);  // still dropped: the window runs from the last shown
    EXPECT_EQ(shown().size(), 1u);
    driver.clock().advance(1);
    setServerGlobalStringMsg("背包已满", 0);
    setServerGlobalStringMsg("背包已满", 6);
    setServerGlobalStringMsg("背包已满", 13);
    setServerGlobalStringMsg("别的", 0);
    setServerGlobalStringMsg("背包已满", 0);  // a different text in between lets it through
    EXPECT_EQ(shown(), (std::vector<std::string>{"背包已满", "背包已满", "背包已满", "背包已满",
                                                 "别的", "背包已满"}));
}

}  // namespace
