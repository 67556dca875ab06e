// Game as Starling's root: the layers start() builds, what it hands to the UI manager, the login
// screen it enters, and the guide layer with its skip button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "component/K3UIManager.h"
#include "magicsystem/MagicManager.h"
#include "starling/utils/AssetManager.h"
#include "starling/display/Quad.h"
#include "ui/guide/guildManager.h"
#include "ui/guide/guildPluge.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"

namespace {

using shelltest::Shell;
using starling::display::DisplayObject;
using starling::display::Quad;

// Checks the display tree and state that start() sets up on the root, then drives them through
// direct calls, simulated touches and a simulated context loss. The cases call start() first,
// because the layers and the guide button they use come from it. A touch takes effect through the
// stage.frame() that follows it, so state is read only after that frame.
class GameLayers : public Shell {};

TEST_F(GameLayers, StartStacksTheSevenLayersAndEntersTheLogin) {
    ASSERT_EQ(game, s.root()) << "Starling made Game its root";
    game->start(s);

    // Listed back to front: Starling draws later children over earlier ones, so the map lies at
    // the bottom and LoadMapUI covers the rest.
    const std::vector<std::shared_ptr<DisplayObject>> order{
        gamemap::getme(), game->bagcgroundsprite, game->UIRoot,  game->OverUIRoot,
        game->GuideLayer, game->TopBGLayer,       game->LoadMapUI};
    EXPECT_EQ(game->children(), order);
    EXPECT_FALSE(game->GuideLayer->visible());
    EXPECT_EQ(game->GuideLayer->name(), "Game.displayobj.name.guildlayer");
    EXPECT_EQ(game->GuideBtn->name(), "Game.displayobj.name.guildbtn");
    EXPECT_EQ(game->GuideBtn->parent(), game->GuideLayer.get());
    // Positions are in design units, not pixels of the half-size window: the button stands at
    // (1166, 698).
    EXPECT_EQ(game->GuideBtn->x(), 1366 - 200);
    EXPECT_EQ(game->GuideBtn->y(), 768 - 70);

    EXPECT_EQ(component::K3UIManager::ins(), game->UIRoot);
    EXPECT_EQ(component::K3UIManager::topins(), game->LoadMapUI);
    EXPECT_EQ(component::K3UIManager::overUI(), game->OverUIRoot);
    EXPECT_EQ(component::K3UIManager::UIStageWidth, 1366);
    EXPECT_EQ(component::K3UIManager::UIStageHeight, 768);
    EXPECT_TRUE(ui::strengthenMsg::strengthenItemStruct::m_boInited);
    // TearDown puts g_gameProc back to PROG_LOADING, so the login value cannot be left over from
    // an earlier case.
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);

    // A second start changes nothing.
    game->start(s);
    EXPECT_EQ(game->numChildren(), 7);

    // The main player is made once and stays.
    EXPECT_EQ(Game::mainPlayer(), Game::mainPlayer());
}

TEST_F(GameLayers, TheGuideLayerKeepsItsButtonOnTop) {
    game->start(s);
    auto& layer = *game->GuideLayer;
    auto btn = game->GuideBtn;
    auto a = std::make_shared<Quad>(10, 10);
    auto b = std::make_shared<Quad>(10, 10);

    game->GuildLayerRemoveChilds();
    EXPECT_EQ(layer.children(), (std::vector<std::shared_ptr<DisplayObject>>{btn})) << "only the button: nothing";

    // This detaches the button as well, so the next add has to bring it back: adding a to the
    // empty layer gives {a, btn}, and b then goes in at index 1, under the button.
    layer.removeChildren();
    game->GuildLayerAddChild(a);
    EXPECT_EQ(layer.children(), (std::vector<std::shared_ptr<DisplayObject>>{a, btn})) << "an empty layer";
    game->GuildLayerAddChild(b);
    EXPECT_EQ(layer.children(), (std::vector<std::shared_ptr<DisplayObject>>{a, b, btn}));

    game->showGuildLayer();
    EXPECT_TRUE(layer.visible());
    EXPECT_FALSE(game->m_maptouchable);
    // Holding the old tip keeps it alive after the cleanup, so its parent can still be read and a
    // new instance cannot reuse its address, which the last comparison relies on.
    auto tip = ui::guildPluge::Instance();
    game->OverUIRoot->addChild(tip);
    game->cleanGuildLayer();
    EXPECT_EQ(layer.children(), (std::vector<std::shared_ptr<DisplayObject>>{btn}));
    EXPECT_FALSE(layer.visible());
    EXPECT_FALSE(btn->visible());
    EXPECT_TRUE(game->m_maptouchable);
    EXPECT_EQ(tip->parent(), nullptr) << "the guide's arrow goes too";
    EXPECT_NE(ui::guildPluge::Instance(), tip) << "and is discarded";
}

TEST_F(GameLayers, OnlyAnEndedTouchOnTheGuideLayerAdvancesTheGuide) {
    game->start(s);
    game->showGuildLayer();
    // A container is hit only through its children, and the button is far from (100, 100), so the
    // cover is what lets the touch land on the guide layer.
    auto cover = std::make_shared<Quad>(1366, 768);
    game->GuildLayerAddChild(cover);
    // A built new-function display whose image the advance reveals.
    const auto& guide = ui::guildManager::Instance();
    guide->isOpenFun = true;
    guide->icon_p = std::make_shared<starling::display::Image>();
    guide->icon_pic = std::make_shared<starling::display::Image>();
    guide->icon_name_di = std::make_shared<starling::display::Image>();
    // Hidden beforehand, so that its becoming visible can only come from the advance.
    guide->icon_p->setVisible(false);

    const char* phases[] = {"began", "moved"};
    for (const char* phase : phases) {
        stage.touch(1, phase, 100, 100);
        stage.frame();
    }
    // One check serves both phases, since an advance in either would have left icon_p visible.
    EXPECT_FALSE(guide->icon_p->visible());
    stage.touch(1, "ended", 100, 100);
    stage.frame();
    EXPECT_TRUE(guide->icon_p->visible());
    EXPECT_FALSE(guide->icon_pic->visible());
}

TEST_F(GameLayers, AContextLossInGameLoadsWithTwentyConnectionsThenOneAndRedrawsTheMap) {
    game->start(s);
    auto assets = starling::utils::AssetManager::getme();
    auto restore = [&] {
        s.simulateContextLoss();
        stage.frame();  // the context comes back: "context3DCreate"
    };
    // The connection counts are read twice, after the context returns and after TEXTURES_RESTORED;
    // redraw is compared only at the end, so it does not tell which of the two steps set the
    // flags.
    struct Case {
        int progress;
        int afterContext;
        int afterTextures;
        bool redraw;
    };
    // The map view redraws after every context creation; in game the restored textures ask for
    // it as well.
    const Case cases[] = {{Kelb_Main::PROG_GAME, 20, 1, true},
                          {Kelb_Main::PROG_LOGIN, 3, 3, true},
                          {Kelb_Main::PROG_SELCHAR, 3, 3, true}};
    // The order of the rows matters: the game row leaves the count at 1, so the 3 expected in the
    // login row must have been set anew by the context's return.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        Kelb_Main::g_gameProc = c.progress;
        auto map = gamemap::getme();
        // Cleared for each row, or the flags set by the row before would satisfy the checks.
        map->m_boNeedToDraw = map->m_boRedrawAll = false;
        restore();
        EXPECT_EQ(assets->numConnections(), c.afterContext);
        // Sent by hand, so the drop from 20 to 1 does not depend on real textures being reloaded.
        assets->dispatchEventWith(starling::utils::AssetManager::TEXTURES_RESTORED);
        EXPECT_EQ(assets->numConnections(), c.afterTextures);
        EXPECT_EQ(map->m_boNeedToDraw, c.redraw);
        EXPECT_EQ(map->m_boRedrawAll, c.redraw);
    }
}

}  // namespace
