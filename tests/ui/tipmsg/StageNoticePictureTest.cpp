// The stage notice label at its eighth step over the sample town, with the kit's background.
#include <gtest/gtest.h>

#include <memory>

#include "Game.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/MapWriter.h"
#include "assetkit/PictureWriter.h"
#include "assetkit/WorldWriter.h"
#include "support/map/MapViewFixture.h"
#include "support/Wait.h"
#include "ui/tipmsg/stagenoticelabel.h"

namespace {

using ui::tipmsg::stagenoticelabel;

class StageNoticePicture : public maptest::MapViewFixture {
protected:
    void TearDown() override {
        if (label) label->removeFromParent(false);
        if (game) game->removeFromParent();
        MapViewFixture::TearDown();
    }
    std::shared_ptr<stagenoticelabel> label;
    std::shared_ptr<Game> game;
};

TEST_F(StageNoticePicture, TheEighthStepOverTheTown) {
    app("assets/icon/stag_label_1.png",
        assetkit::ImageWriter::png(assetkit::PictureWriter::render(assetkit::WorldWriter::stageNoticePicture())));
    // The game's layers over the map view, which it takes in.
    game = Game::create();
    game->start(stage->starling());
    stage->root()->addChild(game);
    ASSERT_TRUE(game->OverUIRoot);
    enter(assetkit::MapWriter::fromSource(maptest::kitSource("assets/maps/1.txt")), 20, 15);
    gm->update();
    stage->frames(20, 16);
    label = stagenoticelabel::getMe();
    label->setValue("[2区]旅人 获得了<font color='#33dd00'>聊天长剑</font>");
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(label->m_cImage->texture()); }, [&] { stage->frame(10); });
    ASSERT_TRUE(label->m_cImage->texture());
    ASSERT_EQ(label->parent(), game->OverUIRoot.get());
    // The steps run on the stage timer: eight of them, each moving the label 1.5 up.
    for (int i = 0; i < 400 && label->y() > 190 - 8 * 1.5; ++i) stage->frame(5);
    ASSERT_DOUBLE_EQ(label->y(), 190 - 8 * 1.5);
    EXPECT_NEAR(label->alpha(), 1, 1e-9);
    EXPECT_TRUE(stage->matchesReference("stage_notice_step8"));
}

}  // namespace
