// The game's additions to the statistics: the child count walk and the two lines after the draw
// calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rt/Text.h"
#include "starling/display/Quad.h"
#include "starling/display/Sprite.h"
#include "starling/textures/Texture.h"
#include "starling/utils/StageTimer.h"
#include "starling/utils/StarlingStats.h"
#include "support/LogCapture.h"
#include "support/starling/HeadlessStage.h"

namespace {

using starling::display::Quad;
using starling::display::Sprite;
using starling::utils::StarlingStats;

TEST(StarlingStats, TheChildCountEntersOnlyVisibleContainers) {
    // The stage's one child is a hidden sprite with children: it is counted, not entered.
    testsupport::HeadlessStage stage(320, 240, 0, 0, [] {
        auto hidden = std::make_shared<Sprite>();
        hidden->setVisible(false);
        hidden->addChild(std::make_shared<Quad>(1, 1));
        hidden->addChild(std::make_shared<Quad>(1, 1));
        return hidden;
    });
    testsupport::LogCapture log;
    EXPECT_EQ(StarlingStats::getAllChildCount(stage.starling()), 1);
    ASSERT_EQ(log.traces().size(), 2u);
    EXPECT_EQ(log.traces()[0], "starling.display::Stage true 1");
    EXPECT_EQ(log.traces()[1], "\tstarling.display::Sprite false 2");

    // Visible: the walk goes in, one tab deeper per level.
    stage.root()->setVisible(true);
    log.clear();
    EXPECT_EQ(StarlingStats::getAllChildCount(stage.starling()), 3);
    EXPECT_EQ(log.traces().back(), "\t\tstarling.display::Quad true");
}

TEST(StarlingStats, TheDisplayShowsTheTextureCountAndTheTimerWorkList) {
    testsupport::HeadlessStage stage;
    auto& s = stage.starling();
    auto timer = starling::utils::StageTimer::install(s);
    StarlingStats::installLines(s);
    for (int i = 0; i < 3; ++i) s.addStageEnterFrameListener(rt::fn([] {}));
    auto texture = starling::textures::Texture::fromColor(4, 4);
    s.setShowStats(true);
    stage.frames(40);
    const auto values = rt::split(s.statsDisplay()->valuesText(), "\n");
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[4], std::to_string(starling::textures::Texture::nTextureCount()));
    EXPECT_EQ(values[5], "3");
}

}  // namespace
