// The new-player guide against the test server in the sample town with the main screen: the
// login list's main quest 1 gets no guide; the created main quest 2 lists the kit table's two
// steps, points at the main screen's icon 11 (the server's icon list), and the tap there moves
// on to the bag's close button (the bag opened a second time, its pictures kept from the first),
// whose tap ends the steps and resumes the tracker's go-to. Main quest 3's forced step darkens
// the stage but the icon and closes the bag; main quest 4's new-function display comes from the
// content server, and a touch sends the icon to its place. Every press is a player's tap.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3UIManager.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/GrowthService.h"
#include "devserver/HttpServer.h"
#include "devserver/QuestTrackerService.h"
#include "devserver/ScriptService.h"
#include "rt/FileUtil.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/guide/guildManager.h"
#include "ui/guide/guildPluge.h"
#include "ui/guide/guideCavens.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/map/MapFixture.h"
#include "support/starling/Tap.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::control;
using ui::guildManager;

devserver::QuestRecord mainQuest(int id, const std::string& name) {
    devserver::QuestRecord q;
    q.id = id;
    q.type = 0;
    q.name = name;
    q.target = "去见<a href='event:findnpc`500`33`40'>老者</a>";
    return q;
}

class GuideEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        enterWorld(devserver::parseAutoPlayScenario(world).world, false,
                   [&] { installUiLayers({"ui_base", "ui_control", "itemicons", "ui_bag"}); });
        // The bag's atlas is left to load when the bag first shows (the show is announced then).
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "itemicons"});
        testsupport::installKitTexts({"ui.json", "guide.json"});
        // The scene's guide layer over the windows, as the started game has it.
        Game::create()->buildGuideLayer();
        stage->root()->addChild(Game::getme()->GuideLayer);
        hud = control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        control::isluaReady = true;
        for (const auto& cmd : {devserver::GrowthService::iconConfigurationCommand(), devserver::GrowthService::functionListCommand()})
            worldService->send(devserver::makeScriptCommand(cmd));
        ASSERT_TRUE(run([&] { return hud->getIcon(11) != nullptr; }, 600)) << "the server's icons";
    }
    void TearDown() override {
        guildManager::Instance()->closeForceGuide();
        control::isluaReady = false;
        guildManager::isGuiding = false;
        if (auto b = ui::bag::instance()) b->Close();
        hud.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        ui::lua::LuaScript::xfxupdate();
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the messages arrive
    }
    static std::shared_ptr<component::K3Component> target() { return guildManager::Instance()->comp.lock(); }
    // The windows over the main screen closed, and its cover with them.
    void closeWindowsOverTheScreen() {
        settle(2);
        const auto root = component::K3UIManager::UIRoot();
        for (int i = root->numChildren() - 1; i >= 0; --i)
            if (const auto d = std::dynamic_pointer_cast<component::K3Dialog>(root->getChildAt(i)); d && d != hud) d->Close();
        hud->setBGpanelVisible(false, 1);
    }
    // The first main quest (no guide), then main quest `id` as the server creates it.
    void toQuest(int id, const std::string& name) {
        worldService->send(devserver::makeQuestLogin({mainQuest(1, "初入江湖")}));
        ASSERT_TRUE(run([&] { return hud->m_cQuestPanel->getNowQuest()->containsKey(rt::Value(1)); }, 600));
        settle(5);
        worldService->send(devserver::makeQuestCreate(mainQuest(id, name)));
    }

    std::shared_ptr<control> hud;
};

TEST_F(GuideEndToEnd, TheSecondMainQuestLeadsFromTheIconToTheBagsCloseButton) {
    const auto& g = guildManager::Instance();
    worldService->send(devserver::makeQuestLogin({mainQuest(1, "初入江湖")}));
    ASSERT_TRUE(run([&] { return hud->m_cQuestPanel->getNowQuest()->containsKey(rt::Value(1)); }, 600));
    settle(5);
    EXPECT_EQ(g->count, 1);
    EXPECT_FALSE(g->cur_Guild) << "the first main quest gets no guide";
    EXPECT_FALSE(guildManager::isGuiding);

    // The bag opened and closed once: its pictures stay for its next opening.
    ASSERT_TRUE(testsupport::tap(*stage, *hud->getButton(17)));
    ASSERT_TRUE(run([&] { return ui::bag::instance() && ui::bag::instance()->nComplete && ui::bag::instance()->stage(); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *ui::bag::instance()->getCloseBtn()));
    ASSERT_TRUE(run([&] { return !ui::bag::instance(); }, 60));

    worldService->send(devserver::makeQuestCreate(mainQuest(2, "新手引导")));
    ASSERT_TRUE(run([&] { return g->cur_Guild.has_value(); }, 600));
    ASSERT_EQ(g->cur_Guild->size(), 2u);
    EXPECT_EQ(guildManager::textOf(g->cur_Guild->at(0), "compType"), "MainIcon") << "table order";
    EXPECT_EQ(guildManager::textOf(g->cur_Guild->at(1), "dialog"), "bag");
    const auto icon = hud->getIcon(11);
    EXPECT_EQ(target(), icon);
    settle(1);
    auto arrow = ui::guildPluge::self();
    ASSERT_TRUE(arrow);
    ASSERT_EQ(arrow->parent(), icon.get()) << "drawn as a child of the icon";
    EXPECT_EQ(arrow->Degree(), "top");
    EXPECT_EQ(arrow->_txt->text(), "点这里");
    EXPECT_EQ(arrow->x(), icon->width() / 2);
    EXPECT_LE(std::abs(arrow->y()), 7) << "at the icon's top edge, bobbing";

    // The tap on the icon completes the step; the bag's step waits for the bag.
    ASSERT_TRUE(testsupport::tap(*stage, *icon));
    EXPECT_EQ(arrow->parent(), nullptr);
    EXPECT_TRUE(g->Cur_GuideDialog.empty());
    EXPECT_EQ(g->cur_Guild->size(), 1u);
    closeWindowsOverTheScreen();  // the icon's own window
    ASSERT_TRUE(testsupport::tap(*stage, *hud->getButton(17)));  // the bag from its menu button
    const auto bag = ui::bag::instance();
    ASSERT_TRUE(bag);
    ASSERT_TRUE(run([&] { return bag->nComplete && bag->stage() && ui::guildPluge::self() &&
                                 ui::guildPluge::self()->parent() == bag->getCloseBtn().get(); }, 600))
        << "the arrow at the bag's close button";
    EXPECT_EQ(g->Cur_GuideDialog, "bag");
    EXPECT_EQ(ui::guildPluge::self()->Degree(), "left");

    // Its press closes the bag, which ends the guide, and completes the last step: the tracker's
    // go-to runs.
    hud->m_cQuestPanel->isCurTask = 5;
    Game::mainPlayer()->m_boAutoQuest = false;
    ASSERT_TRUE(testsupport::tap(*stage, *bag->getCloseBtn()));
    EXPECT_TRUE(g->cur_Guild->empty());
    EXPECT_FALSE(guildManager::isGuiding);
    EXPECT_EQ(hud->m_cQuestPanel->isCurTask, 0) << "the tracker resumed";
    EXPECT_TRUE(Game::mainPlayer()->m_boAutoQuest);
}

TEST_F(GuideEndToEnd, TheThirdMainQuestsForcedStepHolesTheIconAndClosesTheBag) {
    const auto& g = guildManager::Instance();
    const auto game = Game::getme();
    const auto& mp = Game::mainPlayer();
    // The bag, opened from its menu button before the quest (the mask covers the button later).
    ASSERT_TRUE(testsupport::tap(*stage, *hud->getButton(17)));
    ASSERT_TRUE(ui::bag::instance());
    toQuest(3, "强制引导");
    ASSERT_TRUE(run([&] { return g->cur_Guild && g->cur_Guild->size() == 3; }, 600));
    // The icon stands on the shipped screen as the server's configuration places it.
    const auto icon = hud->getIcon(11);
    mp->m_boAutoQuest = true;
    settle(3);
    ASSERT_TRUE(game->GuideLayer->visible() && ui::guideCavens::sp_g && ui::guideCavens::sp_g->parent());
    const auto corner = icon->parent()->localToGlobal({icon->x(), icon->y()});
    EXPECT_GE(corner.x, 0);
    EXPECT_LE(corner.x + icon->width(), Kelb_Main::StageWidth) << "the hole on the stage";
    EXPECT_EQ(ui::guideCavens::qaud_u->height(), int(corner.y)) << "dark above the icon";
    EXPECT_EQ(ui::guideCavens::qaud_b->x(), int(corner.x));
    EXPECT_EQ(ui::guideCavens::qaud_b->width(), int(icon->width()));
    EXPECT_TRUE(game->GuideBtn->visible());
    EXPECT_FALSE(game->m_maptouchable) << "map touches off";
    EXPECT_FALSE(mp->m_boAutoQuest);

    // The bag, no window of the quest's steps, is closed by the forced step once it shows; its
    // menu button lies under the mask.
    ASSERT_TRUE(run([&] { return !ui::bag::instance(); }, 600)) << "closed by the forced step";
    EXPECT_FALSE(testsupport::reachable(*stage, *hud->getButton(17))) << "under the mask";

    // A tap on the mask does nothing; one inside the hole completes the step, and the next one
    // holes the bag's menu button with its rectangle.
    stage->tap(4, 4);
    EXPECT_EQ(g->cur_Guild->size(), 3u);
    ASSERT_TRUE(testsupport::tap(*stage, *icon));
    EXPECT_EQ(g->cur_Guild->size(), 2u);
    ASSERT_TRUE(run([&] { return ui::guideCavens::sp_g->parent() && ui::guideCavens::qaud_b->x() == 950; }, 600));
    EXPECT_EQ(ui::guideCavens::qaud_b->y(), 692 + 72);
    const auto arrow = ui::guildPluge::self();
    ASSERT_TRUE(arrow && arrow->visibleRect);
    EXPECT_EQ(arrow->x(), 986);
    EXPECT_EQ(arrow->y(), 700);
}

TEST_F(GuideEndToEnd, TheFourthMainQuestsNewFunctionComesFromTheContentServerAndLands) {
    const std::string rel = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/ui_guider_addTex.vmpk";
    const auto served = maptest::atlasPackage("ui_guider_addTex");
    dir.write("cdn/" + rel, std::string(served.begin(), served.end()));
    devserver::HttpServer http;
    http.serveFolder(dir.file("cdn"));
    http.start();
    starling::utils::AssetManager::szRemoteCDNUrl = http.url("/");
    const auto asked = [&] {
        int n = 0;
        for (const auto& r : http.requests()) n += r.path == "/" + rel;
        return n;
    };

    const auto& g = guildManager::Instance();
    const auto game = Game::getme();
    const auto fun = hud->getIcon(29);
    ASSERT_TRUE(fun);
    toQuest(4, "新功能");
    ASSERT_TRUE(run([&] { return game->GuideLayer->visible(); }, 600)) << "the stage darkened at once";
    EXPECT_FALSE(fun->visible());
    EXPECT_FALSE(game->GuideBtn->visible());
    EXPECT_FALSE(g->icon_click) << "built only once the pictures came";
    ASSERT_TRUE(run([&] { return g->icon_click && g->icon_pic->stage(); }, 600));
    const int requests = asked();
    EXPECT_GE(requests, 1);
    settle(20);
    EXPECT_EQ(asked(), requests) << "the package loaded once";
    EXPECT_EQ(g->icon_p->texture(), fun->upState());

    stage->tap(Kelb_Main::StageWidth / 2.0, 40);
    ASSERT_TRUE(g->isflying);
    const auto landing = hud->getIcon(11);
    const auto corner = landing->parent()->localToGlobal({landing->x(), landing->y()});
    const auto flying = g->icon_p;
    ASSERT_TRUE(run([&] { return !g->isflying; }, 600));
    EXPECT_EQ(flying->x(), int(corner.x));
    EXPECT_EQ(flying->y(), int(corner.y));
    EXPECT_TRUE(fun->visible()) << "the function's button back on its place";
    EXPECT_FALSE(game->GuideLayer->visible());
    EXPECT_TRUE(g->cur_Guild->empty()) << "the step completed";
    EXPECT_FALSE(Game::mainPlayer()->m_boAutoQuest) << "complete 1: the tracker is not resumed";
    http.stop();
    starling::utils::AssetManager::szRemoteCDNUrl.clear();
}

}  // namespace
