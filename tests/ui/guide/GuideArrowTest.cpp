// The guide's arrow on the headless stage with the kit's atlas "ui_base": the four directions'
// layout and pictures, placement by edge and by point, the bobbing, the missing plate's notice
// and closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "component/K3Label.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"
#include "ui/guide/guildPluge.h"
#include "ui/tipmsg/tipmsgStaticClass.h"

namespace {

using ui::guildPluge;

// SetUp loads no atlas. Tests that need the pictures call loadBase before they ask for the arrow,
// and the last test relies on their absence.
class Arrow : public ::testing::Test {
protected:
    void SetUp() override {
        dir.installRoots();
        testsupport::installKitTexts({"ui.json", "guide.json"});
    }
    void loadBase() { testsupport::loadKitAssets(stage, dir, {"ui_base"}); }
    // Textures are compared by pointer, so equal means the very same texture of the atlas.
    static std::shared_ptr<starling::textures::Texture> texture(const std::string& name) {
        return starling::utils::AssetManager::getme()->getTexture(name);
    }

    // Declared before the stage, so the folder is destroyed after it.
    testsupport::TempDir dir;
    testsupport::HeadlessStage stage{640, 480};
};

TEST_F(Arrow, EachDirectionSetsItsPivotChildPlacesAndPictures) {
    loadBase();
    const auto a = guildPluge::Instance();
    EXPECT_EQ(a->Degree(), "right") << "a new arrow";
    // A new arrow has the pictures of "right" but not yet its pivot, which setDegree("right") puts
    // at (0, 29).
    EXPECT_EQ(a->pivotX(), 0);
    EXPECT_EQ(a->pivotY(), 0);
    EXPECT_EQ(a->_txt->text(), "");
    EXPECT_EQ(a->_bg->texture(), texture("guild_right_arrow_1"));
    EXPECT_EQ(a->_mv->texture(), texture("guild_right_arrowmc_1"));
    EXPECT_EQ(a->getChildIndex(a->_txt), 1);
    EXPECT_EQ(a->getChildIndex(a->_mv), 2) << "the glow above the text";
    struct Case {
        std::string d;
        // Pivot, then the place of the text, then that of the glow.
        double px, py, tx, ty, mx, my;
    };
    // The pivot is the tip that lands on the target. "right" comes last on purpose: the unknown
    // direction after the loop must leave its layout and pictures in place.
    const Case cases[] = {{"top", 84, 88, 11, 16, -20, -20},
                          {"bottom", 84, 0, 11, 45, -21, -18},
                          {"left", 199, 29, 11, 16, -8, -10},
                          {"right", 0, 29, 42, 16, -6, -6}};
    for (const auto& c : cases) {
        a->setDegree(c.d);
        EXPECT_EQ(a->pivotX(), c.px) << c.d;
        EXPECT_EQ(a->pivotY(), c.py) << c.d;
        EXPECT_EQ(a->_txt->x(), c.tx) << c.d;
        EXPECT_EQ(a->_txt->y(), c.ty) << c.d;
        EXPECT_EQ(a->_mv->x(), c.mx) << c.d;
        EXPECT_EQ(a->_mv->y(), c.my) << c.d;
        // Without this, a name missing from the atlas could compare as null with null and pass.
        ASSERT_TRUE(texture("guild_" + c.d + "_arrow_1")) << c.d;
        EXPECT_EQ(a->_bg->texture(), texture("guild_" + c.d + "_arrow_1"));
        EXPECT_EQ(a->_mv->texture(), texture("guild_" + c.d + "_arrowmc_1"));
    }
    a->setDegree("sideways");
    EXPECT_EQ(a->pivotX(), 0) << "another value keeps the layout";
    EXPECT_EQ(a->_bg->texture(), texture("guild_right_arrow_1")) << "and the pictures";
}

TEST_F(Arrow, TheTipGoesOnTheEdgeFacingItsDirectionOrOnThePoint) {
    loadBase();
    const auto a = guildPluge::Instance();
    struct Case {
        std::string d;
        double x, y;
    };
    // For a target 100 wide and 40 high at (10, 20): top is 10 + 100 / 2 = 60 and 20, bottom 60
    // and 20 + 40 = 60, left 10 and 20 + 40 / 2 = 40, right 10 + 100 = 110 and 40.
    const Case cases[] = {{"top", 60, 20}, {"bottom", 60, 60}, {"left", 10, 40}, {"right", 110, 40}};
    for (const auto& c : cases) {
        a->setDegree(c.d);
        a->setLocal(100, 40, 10, 20);
        EXPECT_EQ(a->x(), c.x) << c.d;
        EXPECT_EQ(a->y(), c.y) << c.d;
    }
    a->setDegree("none");
    // The x of 110 is left from "right", the last case; the offset of 500 must have no effect.
    a->setLocal(100, 40, 500, 500);
    EXPECT_EQ(a->x(), 110) << "another direction: unchanged";

    // The tip goes to (5, 6); the other four numbers are the visible rectangle, 30 wide and 40
    // high at (1, 2).
    a->setPoint(5, 6, 1, 2, 30, 40);
    EXPECT_EQ(a->x(), 5);
    EXPECT_EQ(a->y(), 6);
    ASSERT_TRUE(a->visibleRect);
    // A width or height of 0 or less still moves the arrow but leaves the earlier rectangle alone.
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, -1}}) {
        a->setPoint(7, 8, 9, 9, w, h);
        EXPECT_EQ(a->x(), 7);
        ASSERT_TRUE(a->visibleRect) << w << "x" << h;
        EXPECT_EQ(a->visibleRect->width, 30) << "kept";
    }
    a->setTxt("文字");
    EXPECT_EQ(a->_txt->text(), "文字");
}

TEST_F(Arrow, ItBobsEveryThirdFrameSevenOutAndEightBack) {
    loadBase();
    const auto a = guildPluge::Instance();
    a->setDegree("top");
    // Sizes of -1 give a place without a rectangle.
    a->setPoint(100, 100, -1, -1, -1, -1);
    a->show();
    // Nine frames would hold several moves if the arrow ran off the stage.
    stage.frames(9);
    EXPECT_EQ(a->y(), 100) << "not on the stage: still";
    stage.root()->addChild(a);
    std::vector<double> ys;
    std::vector<double> alphas;
    // Moves fall on indices 3, 6 and so on up to 45, which makes 15 within 48 frames.
    for (int i = 0; i < 48; ++i) {
        stage.frame();
        ys.push_back(a->y());
        alphas.push_back(a->_mv->alpha());
    }
    // The first move on the fourth frame on the stage, then one every third frame.
    const double expected[] = {101, 102, 103, 104, 105, 106, 107, 106, 105, 104, 103, 102, 101, 100, 99, 100};
    int moves = 0;
    for (size_t i = 1; i < ys.size(); ++i)
        if (ys[i] != ys[i - 1]) {
            // Stops before reading past the 16 expected values.
            ASSERT_LT(moves, 16);
            EXPECT_EQ(ys[i], expected[moves]) << "move " << moves;
            // The first move is left out, since the wait before it is longer than between moves.
            if (moves > 0) {
                int gap = 0;
                // Counts the still frames before this move: for a move at index 6, indices 5 and 4
                // equal their predecessors and 3 does not, so the gap is 2.
                for (size_t j = i - 1; j > 0 && ys[j] == ys[j - 1]; --j) ++gap;
                EXPECT_EQ(gap, 2) << "a move every third frame";
            }
            ++moves;
        }
    EXPECT_GE(moves, 15);
    // One step of 0.08 down from full. A tolerance is needed because such steps are not exact in
    // binary.
    EXPECT_NEAR(alphas[3], 0.92, 1e-9) << "the glow fades while moving out";
    // After the seventh move (outward, now turning back) the glow brightens.
    const size_t seventh = 3 + 6 * 3;
    // Index 21 is the seventh move, where y reaches 107; the glow already turns on that same
    // frame.
    EXPECT_NEAR(alphas[seventh], alphas[seventh - 1] + 0.08, 1e-9);
}

TEST_F(Arrow, AMissingPlateTellsThePlayerAndClosingOffTheStageKeepsTheArrow) {
    // The last message is static and could still hold the text of an earlier test.
    ui::tipmsg::tipmsgStaticClass::m_nLastStr.clear();
    const auto a = guildPluge::Instance();
    EXPECT_EQ(ui::tipmsg::tipmsgStaticClass::m_nLastStr, starling::utils::BdfManager::globalText("system", 152));
    // Two missing texts would also compare equal above, so the message must not be empty.
    EXPECT_FALSE(ui::tipmsg::tipmsgStaticClass::m_nLastStr.empty());
    EXPECT_EQ(a->numChildren(), 3) << "shown without the plate all the same";
    a->Close();
    EXPECT_EQ(guildPluge::Instance(), a) << "never on the stage: kept";
    stage.root()->addChild(a);
    // Sets a real rectangle, so that the check after Close shows it being cleared.
    a->setPoint(1, 1, 0, 0, 5, 5);
    a->Close();
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_FALSE(a->visibleRect);
    // Closing takes the arrow off the stage and gives up the instance, but whoever still holds it
    // keeps a usable object.
    EXPECT_FALSE(a->isDisposed());
    EXPECT_FALSE(guildPluge::self());
    // The test still holds the old arrow, so a new one cannot happen to get the same address.
    EXPECT_NE(guildPluge::Instance(), a) << "a closed arrow is never reused";
}

}  // namespace
