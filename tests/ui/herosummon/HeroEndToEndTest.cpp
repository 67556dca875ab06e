// The hero summon window end to end: the own character in the sample town against the test
// server, whose growth service answers the window's calls from the sample growth source.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/LayoutWriter.h"
#include "component/K3Button.h"
#include "creatures/MainPlayer.h"
#include "devserver/GrowthService.h"
#include "devserver/QuestTrackerService.h"
#include "devserver/ScriptService.h"
#include "starling/utils/SystemUtil.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/control.h"
#include "ui/guide/guildManager.h"
#include "ui/herosummon/HeroFixture.h"
#include "ui/herosummon/herosummondialog.h"

namespace {

using ui::herosummon::herosummondialog;

class HeroEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    // onStage: the main screen's layers on the stage, for the player's taps.
    void enter(const std::string& extra = "", bool onStage = false) {
        enterWorld({}, false, [&] {
            if (onStage) installUiLayers({"ui_base", "ui_control"});
            scripts = std::make_unique<devserver::ScriptService>(game);
            growth = std::make_unique<devserver::GrowthService>(
                *scripts, devserver::parseGrowth(maptest::kitSource("assets/growth/growth.txt") + extra));
        });
        // The main screen, built at the login, takes its atlas now.
        if (onStage) testsupport::loadKitAssets(*stage, dir, {"ui_control"});
        const std::string textures = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
        for (const char* a : {"ui_base", "ui_herosummon"}) app(textures + a + ".vmpk", maptest::atlasPackage(a));
        const auto layout = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/herosummondialog.json"),
                                                          assetkit::LayoutWriter::Encoding::Json, false);
        app("assets/ui/herosummondialog.Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        herotest::Heroes::installTexts(maptest::kitSource("assets/texts/growth.json"), false);
    }
    void TearDown() override {
        if (auto d = herosummondialog::instance()) d->Close();
        OwnCharacterSession::TearDown();
    }
    bool recorded(const std::string& call) {
        return run([&] {
            const auto all = records("script");
            return std::find(all.begin(), all.end(), "script " + call) != all.end();
        });
    }
    static int action(const herosummondialog& d) { return herotest::Heroes::action(d); }
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::GrowthService> growth;
};

TEST_F(HeroEndToEnd, TheWindowSummonsRecallsAndBuysAsTheServerSays) {
    enter("", true);
    // The hero button's command, which the server sends as well.
    scripts->push({"opendialog`herosummondialog"});
    std::shared_ptr<herosummondialog> d;
    ASSERT_TRUE(run([&] { return (d = herosummondialog::instance()) && d->stage() && d->nComplete; }));
    EXPECT_TRUE(ui::control::showBGPanel);
    ASSERT_TRUE(recorded(herotest::kData));
    // The sample data: none out, 60011 and 60013 summonable; the largest is pressed.
    ASSERT_TRUE(run([&] { return herotest::Heroes::pressedTab(*d) == 7; }));
    EXPECT_EQ(d->getLabel(71)->text(), starling::utils::BdfManager::globalText("system", 153) + "15" +
                                           starling::utils::BdfManager::globalText("system", 154));
    EXPECT_EQ(action(*d), 28);

    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(28)));
    ASSERT_TRUE(recorded(herotest::summonCall(60013)));
    // The pet message marks tab 7 and reply 2 shows recall.
    ASSERT_TRUE(run([&] { return d->getPanel(10)->visible() && action(*d) == 74; }));
    EXPECT_EQ(d->getPanel(10)->y(), static_cast<int>(d->getButton(7)->y()));
    EXPECT_EQ(d->getAnimation(52)->y() + d->getAnimation(52)->height(), d->getButton(7)->y() + d->getButton(7)->height());
    EXPECT_EQ(growth->heroes().out, 60013);
    ASSERT_TRUE(run([&] { return Game::mainPlayer()->m_LivePets->size() == 1; }));

    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(74)));
    ASSERT_TRUE(recorded(herotest::kRecall));
    ASSERT_TRUE(run([&] { return action(*d) == 28 && !d->getPanel(10)->visible(); }));
    EXPECT_EQ(Game::mainPlayer()->m_LivePets->size(), 0);
    EXPECT_EQ(growth->heroes().out, 0);

    // Tab 9 without the fifth hero sells it; the purchase shows summon before the new data.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(9)));
    EXPECT_EQ(action(*d), 73);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(73)));
    ASSERT_TRUE(recorded(herotest::kBuy));
    ASSERT_TRUE(run([&] { return action(*d) == 28 && !d->getButton(73)->visible(); }));
    EXPECT_EQ(d->cur_heroId, 60015);
    EXPECT_EQ(growth->heroes().state(60015), 1);
    EXPECT_EQ(growth->heroes().coins, 4000);

    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(40)));
    EXPECT_FALSE(herosummondialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
}

// The sample guide's main quest 6 points at the summon button; the player's tap there runs the
// window's guided summon: the bar fills, then one summon goes and the window closes, the step done.
TEST_F(HeroEndToEnd, TheSampleGuidesSummonStepRunsTheGuidedSummon) {
    enter("", true);
    const auto hud = ui::control::getme();
    hud->setVisible(true);
    ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
    const auto quest = [](int id) {
        devserver::QuestRecord q;
        q.id = id;
        q.type = 0;
        q.name = "主线";
        q.target = "去见<a href='event:findnpc`500`33`40'>老者</a>";
        return q;
    };
    worldService->send(devserver::makeQuestLogin({quest(1)}));
    ASSERT_TRUE(run([&] { return hud->m_cQuestPanel->getNowQuest()->containsKey(rt::Value(1)); }, 600));
    worldService->send(devserver::makeQuestCreate(quest(6)));
    const auto& g = ui::guildManager::Instance();
    ASSERT_TRUE(run([&] { return g->cur_Guild && g->cur_Guild->size() == 1; }, 600));

    // The server opens the window (as the main screen's hero button asks it to).
    scripts->push({"opendialog`herosummondialog"});
    std::shared_ptr<herosummondialog> d;
    ASSERT_TRUE(run([&] {
        d = herosummondialog::instance();
        return d && d->stage() && herotest::Heroes::pressedTab(*d) == 7 && ui::guildManager::isGuiding;
    }));
    const auto summon = d->getButton(28);
    EXPECT_EQ(g->comp.lock(), summon);
    EXPECT_EQ(g->Cur_GuideDialog, "herosummondialog");
    ASSERT_TRUE(testsupport::tap(*stage, *summon));
    EXPECT_TRUE(d->getPanel(55)->visible()) << "the guided summon's bar";
    EXPECT_TRUE(g->cur_Guild->empty()) << "the step done";
    ASSERT_TRUE(recorded(herotest::summonCall(60013)));
    ASSERT_TRUE(run([&] { return !herosummondialog::instance(); }));
    const auto all = records("script");
    EXPECT_EQ(std::count(all.begin(), all.end(), "script " + herotest::summonCall(60013)), 1);
}

}  // namespace
