// The guide's new-function display on the test window: the first drawing darkens the stage and
// hides the guide button and the function's button, the display's nine objects and their places,
// the animation frames, the flight on a touch or by itself after 240 drawings, the landing that
// completes the step, and the display taken down when its window closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "starling/utils/AssetManager.h"
#include "ui/guide/GuideFixture.h"
#include "ui/guide/guideCavens.h"

namespace {

using guidetest::Guide;
using guidetest::row;
using ui::guildManager;

class NewFunction : public guidetest::Guide {
protected:
    void SetUp() override {
        Guide::SetUp();
        loadKit({"ui_guider_addTex"});
        testsupport::installKitTexts({"ui.json", "guide.json"});
    }
    // The step of quest 60: button 1 announced, flying to button 2's corner.
    const std::shared_ptr<guildManager>& start(std::vector<guidetest::Row> more = {}) {
        std::vector<guidetest::Row> rows{row(60, "guidetest", 0, "openfun_1", "1#2", "top", "神炉已开启",
                                             {{"param1", "godfurnace"}, {"param2", "godfurnacename"}})};
        rows.insert(rows.end(), more.begin(), more.end());
        const auto& g = engine(std::move(rows));
        g->setCurTask(60);
        return g;
    }
    void tapStage() { stage.tap(Kelb_Main::StageWidth / 2.0, 40); }
};

TEST(GuideFrames, FrameARisesToSevenAndFrameBCyclesEveryEightyFourDrawings) {
    const int steps[] = {0, 1, 11, 12, 24, 36, 48, 60, 72, 83, 84, 95, 96, 168, 404};
    const int a[] = {1, 1, 1, 1, 2, 3, 4, 5, 6, 6, 7, 7, 7, 7, 7};
    const int b[] = {1, 1, 1, 1, 2, 3, 4, 5, 6, 6, 1, 1, 1, 1, 5};
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(guildManager::frameA(steps[i]), a[i]) << steps[i];
        EXPECT_EQ(guildManager::frameB(steps[i]), b[i]) << steps[i];
    }
}

TEST_F(NewFunction, TheDisplayIsBuiltDarkOverTheStageWithItsNineObjectsInPlace) {
    const auto game = Game::getme();
    const auto& g = start();
    ticks(1);
    const auto fun = window->getButton(1);
    EXPECT_TRUE(game->GuideLayer->visible());
    EXPECT_FALSE(game->GuideBtn->visible()) << "the guide button is hidden";
    EXPECT_FALSE(fun->visible()) << "and the function's button";
    ASSERT_EQ(ui::guideCavens::sp_g->parent(), game->GuideLayer.get());
    EXPECT_EQ(ui::guideCavens::qaud_u->height(), 1);
    ASSERT_TRUE(g->icon_p && g->icon_pic && g->icon_name_di && g->icon_mv && g->icon_di && g->icon_text_di &&
                g->icon_des && g->icon_di_pic && g->icon_click);
    const std::vector<starling::display::DisplayObject*> order{g->icon_di_pic.get(), g->icon_di.get(), g->icon_pic.get(),
                                                               g->icon_name_di.get(), g->icon_mv.get(), g->icon_text_di.get(),
                                                               g->icon_des.get(), g->icon_click.get(), g->icon_p.get()};
    const int first = game->GuideLayer->getChildIndex(ui::guideCavens::sp_g) + 1;
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(game->GuideLayer->getChildAt(first + int(i)).get(), order[i]) << i;
    EXPECT_EQ(game->GuideLayer->getChildAt(game->GuideLayer->numChildren() - 1), game->GuideBtn);

    const double W = Kelb_Main::StageWidth, H = Kelb_Main::StageHeight;
    const auto& p = *g->icon_p;
    EXPECT_EQ(p.texture(), fun->upState()) << "the button's own picture";
    EXPECT_FALSE(p.visible());
    EXPECT_EQ(p.x(), (W - p.width()) * 0.5);
    EXPECT_EQ(p.y(), (H - p.height()) * 0.5);
    EXPECT_EQ(g->icon_pic->x(), (W - g->icon_pic->width()) * 0.5 + 16);
    EXPECT_EQ(g->icon_pic->y(), (H - g->icon_pic->height()) * 0.5 - 34);
    EXPECT_EQ(g->icon_name_di->x(), g->icon_pic->x() + 150);
    EXPECT_EQ(g->icon_name_di->y(), g->icon_pic->y() + 30);
    EXPECT_EQ(g->icon_di->x(), p.x() - 170);
    EXPECT_EQ(g->icon_di->y(), p.y() - 200);
    EXPECT_EQ(g->icon_mv->y(), (H - g->icon_mv->height()) * 0.5 - 200);
    for (auto* o : {(starling::display::DisplayObject*)g->icon_des.get(), (starling::display::DisplayObject*)g->icon_text_di.get(),
                    (starling::display::DisplayObject*)g->icon_click.get()})
        EXPECT_DOUBLE_EQ(o->x() + o->width() / 2, p.x() + p.width() / 2) << "centred on the button's picture";
    EXPECT_EQ(g->icon_des->y(), p.y() + p.height() + 30);
    EXPECT_EQ(g->icon_click->y(), p.y() + p.height() + 110);
    EXPECT_EQ(g->icon_di_pic->y(), p.y() + p.height() - g->icon_di_pic->height() + 60);
    EXPECT_EQ(g->icon_des->text(), "神炉已开启");
    EXPECT_EQ(g->icon_click->text(), "点击屏幕任意位置继续");

    // The frames follow the drawings: A 7 and B 1 again after 84 of them.
    const auto atlas = starling::utils::AssetManager::getme()->getTextureAtlas(guildManager::kFunTexture);
    EXPECT_EQ(g->icon_mv->texture(), atlas->getTexture("guider_main_addnewFunIcon_1"));
    ticks(83);
    EXPECT_EQ(g->openfun_step, 84);
    EXPECT_EQ(g->icon_mv->texture(), atlas->getTexture("guider_main_addnewFunIcon_7"));
    EXPECT_EQ(g->icon_di->texture(), atlas->getTexture("guider_main_icon_di_mc_1"));
    EXPECT_FALSE(g->isflying);
}

TEST_F(NewFunction, ATouchSendsTheButtonFlyingAndItsLandingCompletesTheStep) {
    const auto game = Game::getme();
    const auto& g = start({row(60, "guidetest", 0, "button", "2")});
    ticks(1);
    const auto fun = window->getButton(1);
    const auto landing = window->getButton(2);
    const auto corner = landing->parent()->localToGlobal({landing->x(), landing->y()});
    tapStage();
    ASSERT_TRUE(g->isflying);
    EXPECT_TRUE(g->icon_p->visible());
    EXPECT_FALSE(g->icon_pic->visible() || g->icon_name_di->visible());
    EXPECT_FALSE(g->icon_di->parent()) << "the base light goes";
    const auto flying = g->icon_p;
    tapStage();
    EXPECT_EQ(g->icon_p, flying) << "touches while flying do nothing";
    stage.frames(20, 16);
    EXPECT_TRUE(g->isflying);
    stage.frames(30, 16);
    EXPECT_FALSE(g->isflying) << "landed after 550 ms";
    EXPECT_EQ(flying->x(), int(corner.x));
    EXPECT_EQ(flying->y(), int(corner.y));
    EXPECT_TRUE(fun->visible()) << "the real button shows again";
    EXPECT_FALSE(g->icon_p || g->icon_click) << "the display taken down";
    EXPECT_FALSE(game->GuideLayer->visible());
    ASSERT_EQ(g->cur_Guild->size(), 1u) << "the step completed";
    EXPECT_EQ(target(), landing);
}

TEST_F(NewFunction, WithoutATouchTheFlightStartsOnTheTwoHundredAndFortyFirstDrawing) {
    const auto& g = start();
    ticks(240);
    EXPECT_FALSE(g->isflying);
    EXPECT_EQ(g->autojjfly_wait, 0);
    ticks(1);
    EXPECT_TRUE(g->isflying);
}

TEST_F(NewFunction, OffTheStageNothingCountsAndClosingTheWindowShowsTheButtonAgain) {
    const auto game = Game::getme();
    const auto& g = start();
    ticks(1);
    window->removeFromParent();
    ticks(10);
    EXPECT_EQ(g->autojjfly_wait, 239) << "nothing drawn off the stage";
    component::K3UIManager::UIRoot()->addChild(window);
    const auto fun = window->getButton(1);
    ASSERT_FALSE(fun->visible());
    window->Close();
    EXPECT_TRUE(fun->visible()) << "the guide ended during the display";
    EXPECT_FALSE(g->icon_p);
    EXPECT_FALSE(game->GuideLayer->visible());
}

TEST_F(Guide, ATouchBeforeTheDisplayIsBuiltDoesNothingAndPicturesThatNeverComeLetThePlayerGo) {
    // No atlas: the display waits for its package, which no server gives here.
    const auto& g = engine({row(61, "guidetest", 0, "openfun_1", "1#2"), row(61, "guidetest", 0, "button", "2")});
    g->setCurTask(61);
    ticks(3);
    const auto game = Game::getme();
    EXPECT_TRUE(game->GuideLayer->visible()) << "the stage darkened meanwhile";
    EXPECT_FALSE(window->getButton(1)->visible());
    EXPECT_FALSE(g->icon_click);
    stage.tap(Kelb_Main::StageWidth / 2.0, 40);
    EXPECT_FALSE(g->isflying);
    // When the flight's time comes without the pictures, the display ends as a landing would:
    // the stage light again, the function's button back, the next step attached.
    ticks(240);
    EXPECT_FALSE(game->GuideLayer->visible());
    EXPECT_TRUE(window->getButton(1)->visible());
    EXPECT_FALSE(g->isOpenFun);
    ASSERT_EQ(g->cur_Guild->size(), 1u);
    EXPECT_EQ(target(), window->getButton(2));
}

class NewFunctionScreenshot : public NewFunction {
protected:
    void SetUp() override {
        NewFunction::SetUp();
        onlyTheMainScreenAndTheWindow();
    }
};

// The display built and shown before its flight, 100 drawings in: the stage darkened whole, the
// base light, the function's picture and name plate, the rising frame at its last picture, the
// description on its plate and the line asking for a touch.
TEST_F(NewFunctionScreenshot, TheDisplayBeforeItsFlight) {
    const auto& g = start();
    ticks(100);
    ASSERT_TRUE(g->icon_click && g->icon_di && g->icon_di->parent());
    ASSERT_FALSE(g->isflying);
    EXPECT_FALSE(window->getButton(1)->visible());
    EXPECT_TRUE(stage.matchesReference("guide_new_function"));
}

}  // namespace
