// The new-player guide against the test server in the sample town with the main screen: the
// login list's main quest 1 gets no guide; the created main quest 2 lists the kit table's two
// steps, points at the main screen's icon 11 (the server's icon list), and the press there moves
// on to the bag's close button, whose press ends the steps and resumes the tracker's go-to.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/GrowthService.h"
#include "devserver/QuestTrackerService.h"
#include "devserver/ScriptService.h"
#include "rt/FileUtil.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/guildManager.h"
#include "ui/guildPluge.h"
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
        hud = control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        control::isluaReady = true;
        for (const auto& cmd : {devserver::GrowthService::iconConfigurationCommand(), devserver::GrowthService::functionListCommand()})
            worldService->send(devserver::makeScriptCommand(cmd));
        ASSERT_TRUE(run([&] { return hud->getIcon(11) != nullptr; }, 600)) << "the server's icons";
    }
    void TearDown() override {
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

    // The press on the icon completes the step; the bag's step waits for the bag.
    icon->callclick();
    EXPECT_EQ(arrow->parent(), nullptr);
    EXPECT_TRUE(g->Cur_GuideDialog.empty());
    EXPECT_EQ(g->cur_Guild->size(), 1u);
    hud->getButton(17)->callclick();  // the bag from its menu button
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
    bag->getCloseBtn()->callclick();
    EXPECT_TRUE(g->cur_Guild->empty());
    EXPECT_FALSE(guildManager::isGuiding);
    EXPECT_EQ(hud->m_cQuestPanel->isCurTask, 0) << "the tracker resumed";
    EXPECT_TRUE(Game::mainPlayer()->m_boAutoQuest);
}

}  // namespace
