// Forced guide steps on the test window and the main screen: the screen mask's geometry, the
// unchanged test, the hole over the target with the arrow on the guide layer, presses inside
// and outside the hole, the windows outside the quest's guide closed (the chat window hidden),
// auto-play stopped, and the sheet and point steps' places in stage coordinates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "ui/guide/GuideFixture.h"
#include "ui/guide/guideCavens.h"
#include "rt/Application.h"
#include "rt/KeyboardEvent.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "starling/utils/SystemUtil.h"
#include "support/starling/Keyboard.h"
#include "support/starling/Tap.h"

namespace {

using component::K3Dialog;
using guidetest::Guide;
using guidetest::row;
using ui::guideCavens;

guidetest::Row forced(int task, const std::string& dialog, const std::string& type, const std::string& index,
                      const std::string& arrow = "top") {
    return row(task, dialog, 0, type, index, arrow, "点这里", {{"isforce", "1"}});
}

struct QuadBox {
    double x, y, w, h;
};

QuadBox box(const starling::display::Quad& q) { return {q.x(), q.y(), q.width() * (q.scaleX() < 0 ? -1 : 1), q.height() * (q.scaleY() < 0 ? -1 : 1)}; }

void expectBox(const starling::display::Quad& q, QuadBox want, const std::string& what) {
    const QuadBox got = box(q);
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.w, want.w) << what;
    EXPECT_EQ(got.h, want.h) << what;
}

TEST(GuideMask, FourQuadsCoverTheStageButTheHole) {
    const double W = Kelb_Main::StageWidth, H = Kelb_Main::StageHeight;
    ASSERT_EQ(W, 1366);
    ASSERT_EQ(H, 768);
    struct Case {
        int x, y, w, h;
        QuadBox up, left, right, below;
    };
    const Case cases[] = {
        // A hole in the middle.
        {600, 300, 100, 50, {0, 0, W, 300}, {0, 300, 600, 468}, {700, 300, 666, 468}, {600, 350, 100, 418}},
        // The whole stage: four empty quads.
        {0, 0, 1366, 768, {0, 0, W, 0}, {0, 0, 0, 768}, {1366, 0, 0, 768}, {0, 768, 1366, 0}},
        // Past the right and bottom edges: the right and lower quads reach only off the stage.
        {1300, 700, 100, 100, {0, 0, W, 700}, {0, 700, 1300, 68}, {1400, 700, -34, 68}, {1300, 800, 100, -32}},
    };
    const auto first = guideCavens::getCavens(1, 1, 1, 1);
    for (const auto& c : cases) {
        const auto sp = guideCavens::getCavens(c.x, c.y, c.w, c.h);
        const std::string at = std::to_string(c.x) + "," + std::to_string(c.y);
        EXPECT_EQ(sp, first) << "the same sprite every time";
        ASSERT_EQ(sp->numChildren(), 4);
        EXPECT_EQ(sp->getChildAt(0), guideCavens::qaud_u);
        EXPECT_EQ(sp->getChildAt(3), guideCavens::qaud_b);
        EXPECT_DOUBLE_EQ(sp->alpha(), 0.3);
        expectBox(*guideCavens::qaud_u, c.up, "above " + at);
        expectBox(*guideCavens::qaud_l, c.left, "left " + at);
        expectBox(*guideCavens::qaud_r, c.right, "right " + at);
        expectBox(*guideCavens::qaud_b, c.below, "below " + at);
        EXPECT_EQ(guideCavens::qaud_u->color(), 0u);
    }
}

TEST_F(Guide, TheUnchangedTestComparesFiveRowFieldsTheHoleAndTheFrame) {
    const auto& g = engine({});
    const auto base = row(2, "guidetest", 0, "button", "1", "top", "点这里");
    ui::guildManager::Record last{base, 10, 20, 30, 40, std::nullopt};
    struct Case {
        const char* what;
        std::function<void(ui::guildManager::Record&)> change;
        bool unchanged;
    };
    const auto cell = [&](const char* col, const char* v) {
        return [=](ui::guildManager::Record& r) {
            r.guide = row(2, "guidetest", 0, "button", "1", "top", "点这里");
            r.guide->set(col, rt::Value(std::string(v)));
        };
    };
    const Case cases[] = {
        {"same values, another row", cell("dialog", "guidetest"), true},
        {"another window name only", cell("dialog", "bag"), true},
        {"arrow", cell("arrow", "left"), false},
        {"text", cell("text", "别处"), false},
        {"isforce", cell("isforce", "1"), false},
        {"compType", cell("compType", "panel"), false},
        {"compIndex", cell("compIndex", "2"), false},
        {"x", [](auto& r) { r.x = 11; }, false},
        {"y", [](auto& r) { r.y = 21; }, false},
        {"w", [](auto& r) { r.w = 31; }, false},
        {"h", [](auto& r) { r.h = 41; }, false},
        {"a frame where none was", [](auto& r) { r.mvFrame = 1; }, false},
    };
    for (const auto& c : cases) {
        g->lastrender = last;
        auto next = last;
        c.change(next);
        EXPECT_EQ(g->checkrender(next), c.unchanged) << c.what;
    }
    g->lastrender = ui::guildManager::Record{base, 0, 0, 0, 0, 5};
    EXPECT_TRUE(g->checkrender({base, 0, 0, 0, 0, 5}));
    EXPECT_FALSE(g->checkrender({base, 0, 0, 0, 0, 6}));
    g->lastrender.reset();
    EXPECT_FALSE(g->checkrender(last)) << "nothing drawn yet";
}

TEST_F(Guide, AForcedStepDarkensAllButTheTargetAndClosesTheOtherWindows) {
    const auto game = Game::getme();
    const auto& g = engine({forced(2, "guidetest", "button", "1"), row(2, "guidetest", 0, "button", "2")});
    const auto bag = std::make_shared<K3Dialog>("bag");
    bag->setVisible(true);
    const auto chat = std::make_shared<K3Dialog>("chatDialog");
    chat->setVisible(true);
    hud->setBGpanelVisible(true, 1);
    const auto& mp = Game::mainPlayer();
    mp->m_boAutoQuest = mp->m_boAutoRoad = true;
    mp->set_m_boAutoAttack(true);
    g->setCurTask(2);
    ticks(1);

    const auto btn = window->getButton(1);
    const auto corner = btn->parent()->localToGlobal({btn->x(), btn->y()});
    EXPECT_TRUE(game->GuideLayer->visible());
    EXPECT_TRUE(game->GuideBtn->visible());
    EXPECT_FALSE(game->m_maptouchable);
    ASSERT_EQ(guideCavens::sp_g->parent(), game->GuideLayer.get());
    expectBox(*guideCavens::qaud_b, {corner.x, corner.y + btn->height(), btn->width(), Kelb_Main::StageHeight - corner.y - btn->height()}, "below the button");
    ASSERT_EQ(arrow()->parent(), game->GuideLayer.get());
    EXPECT_EQ(game->GuideLayer->getChildIndex(arrow()), game->GuideLayer->numChildren() - 2) << "below the layer's button";
    EXPECT_EQ(arrow()->x(), int(corner.x + btn->width() / 2));
    EXPECT_EQ(arrow()->y(), int(corner.y));
    EXPECT_FALSE(bag->parent()) << "a window outside the quest's guide is closed";
    EXPECT_FALSE(ui::control::showBGPanel) << "and the cover with it";
    EXPECT_FALSE(chat->visible()) << "the chat window is only hidden";
    EXPECT_FALSE(chat->isDisposed() || chat->isclosing);
    EXPECT_TRUE(window->parent() && hud->parent()) << "the step's window and the main screen stay";
    EXPECT_FALSE(mp->m_boAutoQuest || mp->m_boAutoRoad || mp->m_boAutoAttack());

    // Unchanged, it is not drawn again; the target moved, the hole follows.
    const auto drawn = arrow();
    const auto again = std::make_shared<K3Dialog>("bag");
    again->setVisible(true);
    ticks(1);
    EXPECT_EQ(arrow(), drawn);
    EXPECT_FALSE(again->parent()) << "closed on every tick, also when opened again";
    btn->setX(btn->x() + 40);
    ticks(1);
    EXPECT_NE(arrow(), drawn);
    EXPECT_EQ(guideCavens::qaud_b->x(), corner.x + 40);

    // A press on the mask does nothing; one inside the hole reaches the button and completes.
    stage.tap(5, 5);
    EXPECT_EQ(g->cur_Guild->size(), 2u);
    const auto p = btn->localToGlobal({btn->width() / 2, btn->height() - 4});
    stage.tap(p.x, p.y);
    EXPECT_EQ(g->cur_Guild->size(), 1u);
    EXPECT_FALSE(game->GuideLayer->visible()) << "the layer cleared at the completion";
    EXPECT_TRUE(game->m_maptouchable);
}

TEST_F(Guide, ForcedSheetAndPointStepsPlaceTheirArrowInStageCoordinates) {
    const auto game = Game::getme();
    const auto& g = engine({forced(2, "guidetest", "touchsheet", "7#1", "right"),
                            forced(2, "guidetest", "point", "50#60#30#40#100#50")});
    g->setCurTask(2);
    const auto item = window->getPanel(11);
    item->setWidth(300);
    ticks(1);
    const auto corner = item->parent()->localToGlobal({item->x(), item->y()});
    ASSERT_EQ(arrow()->parent(), game->GuideLayer.get());
    EXPECT_EQ(item->height(), 60);
    EXPECT_EQ(arrow()->x(), int(corner.x + 60)) << "the item's height right of its left edge";
    EXPECT_EQ(arrow()->y(), int(corner.y + 30));

    g->ontouchguild2();
    ticks(1);
    const auto at = window->localToGlobal({50, 60});
    const auto hole = window->localToGlobal({30, 40});
    ASSERT_EQ(arrow()->parent(), game->GuideLayer.get());
    EXPECT_EQ(guideCavens::qaud_b->x(), int(hole.x));
    EXPECT_EQ(guideCavens::qaud_b->y(), int(hole.y) + 50);
    EXPECT_EQ(guideCavens::qaud_l->width(), int(hole.x));
    ASSERT_TRUE(arrow()->visibleRect);
    EXPECT_EQ(arrow()->visibleRect->x, 30) << "the touch rectangle stays in the window's coordinates";
    EXPECT_EQ(arrow()->visibleRect->width, 100);
    EXPECT_EQ(arrow()->x(), int(at.x));
    EXPECT_EQ(arrow()->y(), int(at.y));
}

// A quest change takes the last quest's mask away: left over the stage it would take the taps
// meant for the new quest's step.
TEST_F(Guide, AQuestChangeTakesTheLastQuestsMaskAway) {
    const auto game = Game::getme();
    if (!game->GuideLayer->stage()) stage.root()->addChild(game->GuideLayer);
    const auto& g = engine({forced(2, "guidetest", "button", "1"), row(3, "guidetest", 0, "button", "2")});
    g->setCurTask(2);
    ticks(1);
    ASSERT_TRUE(game->GuideLayer->visible());
    const auto next = window->getButton(2);
    EXPECT_FALSE(testsupport::reachable(stage, *next)) << "under the mask";
    g->setCurTask(3);
    EXPECT_FALSE(game->GuideLayer->visible());
    ticks(1);
    ASSERT_TRUE(testsupport::tap(stage, *next));
    EXPECT_TRUE(g->cur_Guild->empty()) << "the new quest's step completed";
    // A quest without steps leaves nothing drawn either.
    g->guilddata = {forced(4, "guidetest", "button", "1")};
    g->setCurTask(4);
    ticks(1);
    ASSERT_TRUE(game->GuideLayer->visible());
    g->setCurTask(5);
    EXPECT_FALSE(game->GuideLayer->visible());
    EXPECT_FALSE(arrow() && arrow()->parent());
}

// The back key (Escape on the desktop, the phone's back key on a phone) leaves a guide mask and
// nothing else: the window under it stays.
TEST_F(Guide, TheBackKeyLeavesAGuideMask) {
    const auto game = Game::getme();
    if (!game->GuideLayer->stage()) stage.root()->addChild(game->GuideLayer);
    Kelb_Main::getme()->continueInit();  // the main class hears the keys
    const auto& g = engine({forced(2, "guidetest", "button", "1"), row(2, "guidetest", 0, "button", "2"),
                            forced(3, "guidetest", "button", "1")});
    g->setCurTask(2);
    ticks(1);
    ASSERT_TRUE(game->GuideLayer->visible());
    testsupport::Keyboard keys(stage);
    keys.key(SDLK_ESCAPE, true);
    keys.key(SDLK_ESCAPE, false);
    stage.frame();
    EXPECT_FALSE(game->GuideLayer->visible());
    EXPECT_TRUE(g->cur_Guild->empty()) << "the quest's guide ended";
    EXPECT_FALSE(ui::guildManager::isGuiding);
    EXPECT_TRUE(window->parent() && !window->isDisposed()) << "the window under the mask stays";
    EXPECT_TRUE(testsupport::reachable(stage, *window->getButton(2)));

    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"profile":"android"})"));
    rt::PlatformProfile::reset();
    starling::utils::SystemUtil::reset();
    g->setCurTask(3);
    ticks(1);
    ASSERT_TRUE(game->GuideLayer->visible());
    // The phone's back key, which no desktop key gives, as the platform layer raises it.
    rt::Application::nativeApplication()->dispatchEvent(
        std::make_shared<rt::KeyboardEvent>(rt::KeyboardEvent::KEY_UP, true, true, 0, 16777238));
    EXPECT_FALSE(game->GuideLayer->visible());
    EXPECT_TRUE(g->cur_Guild->empty());
    rt::Settings::setCurrent(rt::Settings());
    rt::PlatformProfile::reset();
    starling::utils::SystemUtil::reset();
}

class GuideForcedScreenshot : public Guide {
protected:
    void SetUp() override {
        Guide::SetUp();
        onlyTheMainScreenAndTheWindow();
        // The guide layer over the main screen, as the started game has it.
        stage.root()->addChild(Game::getme()->GuideLayer);
    }
};

// A forced step at the main screen's icon: the stage darkened but the icon's hole, the arrow
// "top" with its text on the guide layer.
TEST_F(GuideForcedScreenshot, MaskAndArrowOverTheMainScreensIcon) {
    const auto& g = engine({forced(2, "control", "MainIcon", "11")});
    window->Close();
    bringIconIntoThePicture(11);
    g->setCurTask(2);
    stage.frames(2);
    const auto game = Game::getme();
    ASSERT_EQ(guideCavens::sp_g->parent(), game->GuideLayer.get());
    ASSERT_EQ(arrow()->parent(), game->GuideLayer.get());
    const auto icon = hud->getIcon(11);
    EXPECT_EQ(guideCavens::qaud_l->width(), int(icon->localToGlobal({0, 0}).x)) << "the hole at the icon";
    EXPECT_TRUE(stage.matchesReference("guide_forced_icon"));
}

}  // namespace
