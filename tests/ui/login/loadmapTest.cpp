// The map-loading screen: the percentage text after the heading or a given text, the bar and the
// running character, hiding and showing again, and one beat of the character however often it
// starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "ui/login/RoleScreenFixture.h"
#include "ui/login/loadmap.h"

namespace {

using ui::login::loadmap;

// Fixture for the loading screen; screen() also starts the loading, so the character's beat runs
// from the outset.
class LoadMap : public roletest::RoleScreens {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp(), where the base prepares
    // the screens.
    LoadMap() { withHudAddTexture = true; }
    std::shared_ptr<loadmap> screen() {
        auto l = loadmap::getme();
        l->startloading();
        return l;
    }
    static std::string shown(const std::shared_ptr<loadmap>& l) { return l->m_cTextLabel->text(); }
};

TEST_F(LoadMap, TheTextIsTheHeadingOrTheGivenTextThenThePercentage) {
    auto l = screen();
    l->setText("下载地图资源:");
    l->setMaxValue(100);
    struct Case {
        int value;
        std::string text;
        std::string shown;
        int bar;
    };
    // A given text replaces the heading for that call only, so the third case shows the heading
    // again. 150 of 100 is capped at 100 for both the text and the bar.
    for (const Case& c : {Case{50, "", "下载地图资源:50%", 50}, Case{50, "解压:", "解压:50%", 50},
                          Case{150, "", "下载地图资源:100%", 100}, Case{99, "", "下载地图资源:99%", 99},
                          Case{0, "", "下载地图资源:0%", 0}}) {
        SCOPED_TRACE(c.value);
        l->setValue(c.value, c.text);
        EXPECT_EQ(shown(l), c.shown);
        EXPECT_EQ(l->m_cProgressbar->value(), c.bar);
        // The character follows the end of the filled part, 160 to its left.
        EXPECT_EQ(l->m_cAnimationPanel->x(),
                  l->m_cProgressbar->x() + l->m_cProgressbar->getPositionWidth() - 160);
    }
    // A maximum of zero must read as 0% and not lead to a division by zero.
    l->setMaxValue(0);
    EXPECT_EQ(shown(l), "下载地图资源:0%");
}

TEST_F(LoadMap, HidingClearsTheHeadingAndTheValueButTheTipStaysWithTheScreen) {
    auto l = screen();
    const std::string tip = l->_tipsStr->text();
    EXPECT_FALSE(tip.empty());
    l->setText("加载地图资源:");
    l->setValue(70);
    // Hiding does the clearing; showing again brings neither heading nor value back.
    l->setVisible(false);
    l->setVisible(true);
    EXPECT_EQ(l->heading(), "");
    EXPECT_EQ(shown(l), "0%");
    EXPECT_EQ(l->_tipsStr->text(), tip);
    l->stoploading();
    EXPECT_FALSE(l->isVisible());
    EXPECT_FALSE(l->loading());
}

TEST_F(LoadMap, StartingTwiceKeepsOneThirtyMillisecondBeat) {
    auto l = screen();
    l->startloading();
    ASSERT_TRUE(l->loading());
    std::vector<std::string> frames;
    for (int i = 0; i < 16; ++i) {
        // Two frames make 32 ms, just over one 30 ms beat, so each pass sees one new image. A
        // second beat from the repeated start would skip images.
        stage.frames(2, 16);  // the stage timer runs every second frame
        const std::string shown = l->m_cAnimationPanel->getImageURL();
        if (!shown.empty()) frames.push_back(shown);
    }
    // One frame per beat from the first, wrapping after the eleventh.
    ASSERT_GE(frames.size(), 13u);
    // Index 10 gives image 11 and index 11 gives image 1 again.
    for (size_t i = 0; i < 13; ++i) EXPECT_EQ(frames[i], "char_loding_" + std::to_string(i % 11 + 1)) << i;
    l->stoploading();
    EXPECT_EQ(l->percent(), 0) << "hidden: the value is cleared after the 100 % was written";
    stage.frames(2, 16);
    // Further frames after the stop leave the counter at 1, so the beat is no longer running.
    EXPECT_EQ(l->weaponInterval, 1);
}

}  // namespace
