// The notice label over the stage: its 40 steps of alpha and height, a second notice starting
// them again, the background picture set when it loads, and a name's server tag removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Game/ShellFixture.h"
#include "component/K3Label.h"
#include "rt/FileUtil.h"
#include "starling/display/Image.h"
#include "starling/native/BitmapData.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "support/game/ShownNotices.h"
#include "support/starling/HeadlessStage.h"
#include "ui/tipmsg/stagenoticelabel.h"

namespace {

using ui::tipmsg::stagenoticelabel;

// The tests share the label that getMe hands out, so each one has to give it back detached and
// without its picture. SetUp fetches it only after startGame, and onTop compares its parent with
// that game's OverUIRoot.
class StageNotice : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        startGame();
        label = stagenoticelabel::getMe();
    }
    void TearDown() override {
        label->removeFromParent(false);
        // The first test registers a texture under this name. The picture test needs it gone,
        // because it expects an empty image straight after setValue.
        starling::utils::AssetManager::getme()->removeTexture(stagenoticelabel::kTexture);
        Shell::TearDown();
    }
    // One step of the label's timer: frames until its height changes (each step moves it).
    void step() {
        const double y0 = label->y();
        // The wait ends at the first change of height or after 20 frames of 20 ms. A label that no
        // longer moves therefore costs the full 400 ms and returns without an error.
        for (int i = 0; i < 20 && label->y() == y0; ++i) stage.frame(20);
    }
    bool onTop() const { return label->parent() == game->OverUIRoot.get(); }

    std::shared_ptr<stagenoticelabel> label;
};

TEST_F(StageNotice, RisesFadesInAndOutAndLeavesAfterFortySteps) {
    // Registered before setValue, so the image has its texture at once and no loading is involved.
    starling::utils::AssetManager::getme()->addTexture(stagenoticelabel::kTexture,
                                                       starling::textures::Texture::fromColor(346, 33, 0xFF202020));
    label->setValue("[12区]勇者 获得了宝物");
    EXPECT_EQ(label->m_cText->text(), "<font color='#fdba38'><b>勇者 获得了宝物</b></font>");
    EXPECT_TRUE(onTop());
    EXPECT_TRUE(label->m_cImage->texture());
    EXPECT_EQ(label->alpha(), 0);
    EXPECT_EQ(label->y(), 190);
    struct Expect {
        int step;
        double mAlpha;  // the stepped value
        double alpha;   // as the display keeps it
    };
    // Alpha gains 0.15 a step up to 1.35 at step 9, rests for step 10, then loses 0.15 a step:
    // step 18 is 1.35 - 8 * 0.15 = 0.15 and step 39 is 1.35 - 29 * 0.15 = -3. The display holds
    // the value within 0 to 1.
    const Expect expects[] = {{1, 0.15, 0.15}, {6, 0.9, 0.9}, {7, 1.05, 1},  {9, 1.35, 1},
                              {10, 1.35, 1},   {11, 1.2, 1},  {18, 0.15, 0.15}, {19, 0, 0}, {39, -3, 0}};
    int at = 0;
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.step);
        // The count carries over between rows, so the row for step 6 runs five more steps after
        // step 1. Rows must stay in ascending order.
        while (at < e.step) {
            step();
            ++at;
        }
        EXPECT_NEAR(label->m_nAlpha, e.mAlpha, 1e-9);
        EXPECT_NEAR(label->alpha(), e.alpha, 1e-9);
        EXPECT_DOUBLE_EQ(label->y(), 190 - 1.5 * e.step);
        EXPECT_TRUE(onTop());
    }
    // Step 40 puts the height back from 131.5 to 190, which step() also sees as a change.
    step();
    EXPECT_FALSE(label->parent());
    EXPECT_EQ(label->y(), 190);
    EXPECT_FALSE(label->m_cImage->texture());
    step();
    EXPECT_EQ(label->y(), 190) << "no step after the last";
}

TEST_F(StageNotice, ASecondNoticeRunsItsFullFourSeconds) {
    label->setValue("一");
    for (int i = 0; i < 10; ++i) step();
    label->setValue("二");
    EXPECT_EQ(label->alpha(), 0);
    EXPECT_EQ(label->y(), 190);
    // With the ten steps before, this makes 49. Had the first notice's count gone on, the label
    // would have left at 40.
    for (int i = 0; i < 39; ++i) step();
    EXPECT_TRUE(onTop()) << "still the second notice's 39th step";
    step();
    EXPECT_FALSE(label->parent());
    EXPECT_EQ(testsupport::lastShownNotice(), "二");
}

TEST_F(StageNotice, ThePictureLoadedLaterIsSetWhenItComes) {
    const std::string png = dir.file("app/assets/icon/stag_label_1.png");
    std::filesystem::create_directories(std::filesystem::path(png).parent_path());
    starling::native::BitmapData bd(346, 33, true, 0xFF303030);
    // The file must be in place before setValue, the only call here that can start the loading.
    ASSERT_TRUE(testsupport::HeadlessStage::savePng(bd, png));
    label->setValue("稍后");
    EXPECT_FALSE(label->m_cImage->texture()) << "the text shows at once";
    EXPECT_TRUE(onTop());
    for (int i = 0; i < 20 && !label->m_cImage->texture(); ++i) stage.frame(16);
    EXPECT_TRUE(label->m_cImage->texture());
}

}  // namespace
