// Pictures of the forging window's strengthening tab on the headless stage with the sample
// world's kit: a level-5 blade with its stars, odds and costs, and a fully strengthened one.
#include "ui/forging/ForgingFixture.h"

namespace forgingtest {
namespace {

using ForgingScreenshot = ForgingWindow;

TEST_F(ForgingScreenshot, ALevelFiveBladeWithStarsAndOdds) {
    auto w = open();
    w->setItembaseMsg(carried(kSword, 3, 5));
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("forging_level5"));
}

TEST_F(ForgingScreenshot, AFullyStrengthenedBlade) {
    auto w = open();
    w->setItembaseMsg(carried(kSword, 3, 12));
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("forging_full"));
}

}  // namespace
}  // namespace forgingtest
