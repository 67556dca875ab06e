// The statistics display: its figures every half second, the lines a provider adds after the
// draw calls, the green box while most frames are skipped, and taking it away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/Text.h"
#include "starling/core/StatsDisplay.h"
#include "starling/display/Quad.h"
#include "support/starling/HeadlessStage.h"

namespace {

std::vector<std::string> lines(const std::string& text) { return rt::split(text, "\n"); }

TEST(StatsDisplay, ShowsItsFiguresAndTheProvidersLinesOnTopOfTheStage) {
    testsupport::HeadlessStage stage;
    auto& s = stage.starling();
    stage.root()->addChild(std::make_shared<starling::display::Quad>(10, 10, 0xFF0000));
    s.setStatsLinesProvider([] { return std::vector<std::string>{"7", "42"}; });
    s.setShowStats(true);
    ASSERT_TRUE(s.showStats());
    auto stats = s.statsDisplay();
    EXPECT_EQ(s.stage()->getChildIndex(stats), s.stage()->numChildren() - 1) << "on top";

    stage.frames(40, 16);  // more than half a second
    const auto values = lines(stats->valuesText());
    ASSERT_EQ(values.size(), 6u);
    EXPECT_NEAR(std::stod(values[0]), 62.5, 1.0) << "frames per second";
    EXPECT_GT(std::stod(values[1]), 0) << "memory";
    EXPECT_GE(std::stoi(values[3]), 1) << "draw calls";
    EXPECT_EQ(values[4], "7");
    EXPECT_EQ(values[5], "42");
    EXPECT_EQ(lines(stats->labelsText()).front(), "frames/sec:");
    EXPECT_EQ(stats->backgroundColor(), 0x0u);

    // Half the frames drawn nothing: not yet; more than half: the box turns green.
    s.noOperationMode = true;
    stage.frames(32, 16);
    EXPECT_EQ(stats->backgroundColor(), 0x0u);
    stage.frames(2, 16);
    for (int i = 0; i < 3; ++i) stats->markFrameAsSkipped();
    stats->update();
    EXPECT_EQ(stats->backgroundColor(), 0x003F00u);

    s.setShowStats(false);
    EXPECT_FALSE(s.showStats());
    EXPECT_EQ(stats->parent(), nullptr);
}

}  // namespace
