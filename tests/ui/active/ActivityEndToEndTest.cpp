// The activity window end to end: the client enters the sample town on the test servers, whose
// daily service sends the main screen's daily replies after the map entry and answers the
// window's calls; the server opens the window, a count changes one row, the running list lights
// the timed dot, the mine NPC's join closes the window and asks the server for the way to map
// 102, and the boss row opens the boss window's private page. The reward bars: the liveness
// reply's cells, a claim the server records and answers, the recycle page with its rows and
// reward bar, a row's way to its NPC, and the HUD's tip of the running activity the server names.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "starling/utils/AssetManager.h"
#include "component/K3Button.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "creatures/MainPlayer.h"
#include "devserver/DailyService.h"
#include "devserver/ScriptService.h"
#include "mydb_gamecfg.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/map/TownSessionFixture.h"
#include "support/starling/Tap.h"
#include "component/K3Animation.h"
#include "ui/active/ActiveTipDialog.h"
#include "ui/active/ActivityElement.h"
#include "starling/events/Event.h"
#include "ui/active/AwardBarCell.h"
#include "ui/active/RecycleActElement.h"
#include "ui/item/itembox.h"
#include "ui/active/activeDialog.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"

namespace {

using namespace std::chrono_literals;
using ui::active::activeDialog;
using ui::active::ActivityElement;

std::string kitText(const std::string& rel) { return testsupport::hudKitSource(rel); }

class ActivityEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        script = devserver::parseDaily(kitText("assets/activities/daily.txt"));
        devserver::WorldOptions world;
        world.afterReady = devserver::DailyService::afterReady(script);
        startSession({sampleTown()}, std::move(world));
        // The main screen's layers on the stage, its atlases in the application folder.
        installUiLayers({"ui_base", "ui_control"});
        Game::create();
        scripts = std::make_unique<devserver::ScriptService>(game);
        daily = std::make_unique<devserver::DailyService>(*scripts, script);
        testsupport::installKitLayout(dir, "activeDialog");
        testsupport::installKitLayout(dir, "ui_bossChallengedialog");
        testsupport::installKitLayout(dir, "activeTipDialog");
        testsupport::installKitAtlasPackage(dir, "ui_active");
        for (const char* t : {"clientdb_daily_activity_tbl", "clientdb_time_activity_tbl", "mydb_npcgen_tbl",
                              "clientdb_recycle_activity_tbl"})
            shelltest::loadTable(dir, t, kitText(std::string("assets/tables/") + t + ".csv"));
        mydb_gamecfg::Init_mydb_cfg();
        furnacetest::installTexts(kitText("assets/texts/activities.json"));
        furnacetest::installTexts(kitText("assets/texts/session.json"), false);
    }
    void TearDown() override {
        if (auto d = ui::active::ActiveTipDialog::instance()) d->Close();
        if (auto d = activeDialog::instance()) d->Close();
        activeDialog::m_livenessData.clear();
        activeDialog::m_recAwardData.clear();
        daily.reset();
        scripts.reset();
        TownSessionFixture::TearDown();
    }
    std::vector<std::string> callsOf(const std::string& function) const {
        std::vector<std::string> out;
        for (const auto& c : scripts->calls())
            if (c.function == function) out.push_back(c.function + "(" + c.args + ")");
        return out;
    }
    // Logged in, with the UI layers over the scene the login put on the stage.
    void enter() {
        logIn();
        for (const auto& l : layers) stage->root()->addChild(l);
    }
    // A player's tap on a control, once it is shown and laid out.
    ::testing::AssertionResult tap(const starling::display::DisplayObject& control) {
        frames([&] { return bool(testsupport::reachable(*stage, control)); }, 300);
        return testsupport::tap(*stage, control);
    }
    // A player's tap on a tab of the window.
    ::testing::AssertionResult tapTab(const activeDialog& w, int index) {
        const auto* r = w.getTab(activeDialog::kTab)->record(index);
        if (!r || !r->button) return ::testing::AssertionFailure() << "no tab " << index;
        return tap(*r->button);
    }
    static std::vector<std::string> names(const std::vector<std::shared_ptr<ActivityElement>>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r->m_cNameLabel->text());
        return out;
    }

    devserver::DailyScript script;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::DailyService> daily;
};

TEST_F(ActivityEndToEnd, TheServerOpensTheWindowWhoseRowsFollowItsRepliesAndLeadIntoTheActivities) {
    enter();
    ASSERT_TRUE(frames([&] { return inGame() && !activeDialog::m_sTimeStateData.empty(); }));
    Game::mainPlayer()->set_m_nLevel(20);
    EXPECT_EQ(activeDialog::m_sTimeOpenData, (std::vector<std::string>{"4", "6", "12"}));
    ASSERT_TRUE(scripts->waitForCall("huishouandhuoyudu", 2000ms));

    daily->openWindow();
    ASSERT_TRUE(frames([&] { return activeDialog::instance() != nullptr; }));
    auto w = activeDialog::instance();
    // Shown once its atlas is in memory.
    EXPECT_TRUE(w->visible() || w->isloading());
    EXPECT_TRUE(ui::control::showBGPanel);
    const auto asked = [&](const std::string& call) {
        const auto all = callsOf(call.substr(0, call.find('(')));
        return std::find(all.begin(), all.end(), call) != all.end();
    };
    ASSERT_TRUE(frames([&] { return asked("huishouandhuoyudu(activeDialog`3)"); }));
    EXPECT_EQ(callsOf("HuoYueDuSys").front(), "HuoYueDuSys(activeDialog`1,0)");
    // The kit's row without an id ends the list before the counts kept are shown; the server
    // sends them again for the ready window, open rows first.
    ASSERT_EQ(w->m_dailyElements.size(), 7u);
    ASSERT_TRUE(frames([&] { return w->m_dailyElements[0]->dailyTime() == "3/5"; }));
    EXPECT_EQ(names(w->m_dailyElements), (std::vector<std::string>{"押镖", "挖矿", "每日签到", "个人首领", "试炼",
                                                                   "转生秘境", "封魔"}));
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(w->m_dailyElementsMap[std::to_string(k + 1)].lock()->m_cJoinBtn->getRecordID(), 243 + int(k));

    // One count: serId 5's row alone, and the liveness asked again.
    const size_t liveness = callsOf("HuoYueDuSys").size();
    daily->pushCount("5", "2");
    ASSERT_TRUE(frames([&] { return w->m_dailyElementsMap["5"].lock()->dailyTime() == "0/2"; }));
    EXPECT_EQ(w->m_dailyElementsMap["1"].lock()->dailyTime(), "3/5");
    ASSERT_TRUE(frames([&] { return callsOf("HuoYueDuSys").size() > liveness; }));

    // The timed tab, then a running list that lights its dot.
    ASSERT_TRUE(tapTab(*w, 1));
    ASSERT_EQ(w->m_timeElements.size(), 3u);
    scripts->push({"opendialog`control`24+12+4"});
    ASSERT_TRUE(frames([&] { return activeDialog::m_sTimeStateData.size() == 2; }));
    EXPECT_TRUE(w->getPanel(activeDialog::kTimeDot)->visible());

    // The mine NPC's join, back on the daily tab: the window closes and the way to map 102 is
    // asked for.
    ASSERT_TRUE(tapTab(*w, 0));
    ASSERT_TRUE(tap(*w->m_dailyElementsMap["2"].lock()->m_cJoinBtn));
    EXPECT_FALSE(activeDialog::instance());
    ASSERT_TRUE(frames([&] { return !callsOf("xfxmove").empty(); }));
    EXPECT_NE(callsOf("xfxmove")[0].find("102~9~9~"), std::string::npos) << callsOf("xfxmove")[0];
    EXPECT_NE(callsOf("xfxmove")[0].find("findnpc"), std::string::npos) << callsOf("xfxmove")[0];

    // The boss row opens the private-boss page.
    daily->openWindow();
    ASSERT_TRUE(frames([&] { return activeDialog::instance() != nullptr; }));
    ASSERT_TRUE(tap(*activeDialog::instance()->m_dailyElementsMap["7"].lock()->m_cJoinBtn));
    const auto boss = ui::bossChallenge::bossChallengeDialog::instance();
    ASSERT_TRUE(boss);
    EXPECT_FALSE(ui::bossChallenge::bossChallengeDialog::m_bIsSendGuaiWuSiWang) << "the private page";
    boss->Close();
}

TEST_F(ActivityEndToEnd, TheRewardBarsClaimTheRecyclePageLeadsToItsNpcAndTheTipIntoItsActivity) {
    using ui::active::ActiveTipDialog;
    using ui::active::AwardBarCell;
    enter();
    ASSERT_TRUE(frames([&] { return inGame() && activeDialog::m_sTimeStateData.size() == 2; }));
    const auto hero = Game::mainPlayer();
    hero->set_m_nLevel(60);
    hero->set_ZSlevel(1);
    const auto animating = [](const std::shared_ptr<AwardBarCell>& c) { return c->m_cAni->visible() && c->m_cAni->running(); };

    // The liveness reply: 35 of 100, cell 1 claimable.
    daily->openWindow();
    ASSERT_TRUE(frames([&] { return activeDialog::instance() && activeDialog::instance()->m_livenessCells.size() == 2; }));
    auto w = activeDialog::instance();
    EXPECT_EQ(w->m_cLivenessLabel->text(), "35/100");
    ASSERT_TRUE(animating(w->m_livenessCells["1"]));
    EXPECT_FALSE(animating(w->m_livenessCells["2"]));
    EXPECT_EQ(w->m_livenessCells["2"]->m_cItem->m_nItemId, 1002);

    // Its claim by a double tap: the server records one and answers with the states, which stop
    // the animation.
    const size_t before = scripts->calls().size();
    ASSERT_TRUE(testsupport::tap(*stage, *w->m_livenessCells["1"]->m_cAni));
    ASSERT_TRUE(testsupport::tap(*stage, *w->m_livenessCells["1"]->m_cAni));
    ASSERT_TRUE(frames([&] { return !animating(w->m_livenessCells["1"]) && scripts->calls().size() >= before + 2; }));
    EXPECT_EQ(daily->claims(), std::vector<std::string>{"liveness 1"});
    std::vector<std::string> sent;
    for (size_t i = before; i < scripts->calls().size(); ++i) sent.push_back(scripts->calls()[i].text);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "HuoYueDuSys(activeDialog`1,1)");
    EXPECT_EQ(sent[1], "huishouandhuoyudu(control`34)");
    EXPECT_EQ(w->m_livenessCells.size(), 2u);

    // The recycle tab: three rows 136 apart, the recycle reward bar from its own reply.
    ASSERT_TRUE(tapTab(*w, 2));
    ASSERT_EQ(w->m_recycleItems.size(), 3u);
    EXPECT_EQ(w->m_recycleItems[0]->x(), 24);
    EXPECT_EQ(w->m_recycleItems[0]->y(), 2);
    EXPECT_EQ(w->m_recycleItems[1]->y(), 138);
    ASSERT_TRUE(frames([&] { return w->m_recAwardCells.size() == 3; }));
    EXPECT_FALSE(callsOf("meirihuishou").empty());
    EXPECT_EQ(callsOf("meirihuishou").front(), "meirihuishou(activeDialog`2,0)");
    // Read after the recycle page's answer: the double tap sent one claim.
    EXPECT_EQ(std::ranges::count(callsOf("HuoYueDuSys"), std::string("HuoYueDuSys(activeDialog`1,1)")), 1);
    EXPECT_EQ(w->m_cRecAwardLabel->text(), "120/400");
    EXPECT_TRUE(animating(w->m_recAwardCells["1"]));
    EXPECT_TRUE(w->getPanel(activeDialog::kRecAwardArea)->visible());
    EXPECT_FALSE(w->getPanel(activeDialog::kLivenessArea)->visible());

    // A row's enter: the window closes and the way to NPC 23 goes to the server.
    ui::lua::LuaScript::flynpc.clear();
    ASSERT_TRUE(tap(*w->m_recycleItems[1]->m_cEnterBtn));
    EXPECT_FALSE(activeDialog::instance());
    EXPECT_EQ(ui::lua::LuaScript::flynpc.rfind("findnpc`23`", 0), 0u) << ui::lua::LuaScript::flynpc;

    // The HUD's tip of the running activity 14: its window, and its enter into the activity.
    const auto hud = ui::control::instance();
    ASSERT_TRUE(hud->getPanel(378)->visible());
    // The main screen shown with its atlas, as the game has it.
    testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control"});
    hud->setVisible(true);
    ASSERT_TRUE(frames([&] { return hud->nComplete && hud->stage(); }));
    // The window over the main screen is closed first: the tip icon lies under it.
    daily->openWindow();
    ASSERT_TRUE(frames([&] { return activeDialog::instance() != nullptr; }));
    EXPECT_FALSE(testsupport::reachable(*stage, *hud->getButton(358)));
    ASSERT_TRUE(tap(*activeDialog::instance()->getCloseBtn()));
    ASSERT_TRUE(tap(*hud->getButton(358)));
    const auto tip = ActiveTipDialog::instance();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->getLabel(ActiveTipDialog::kName)->text(), "幻境：");
    std::vector<double> xs;
    for (const auto& b : tip->m_items) xs.push_back(b->x());
    EXPECT_EQ(xs, (std::vector<double>{0, 94, 188}));
    const auto strip = tip->getPanel(ActiveTipDialog::kStrip);
    EXPECT_EQ(strip->width(), 270);
    EXPECT_EQ(strip->x(), (dynamic_cast<const component::K3Component*>(strip->parent())->width() - 270) / 2);
    ui::lua::LuaScript::flynpc.clear();
    ASSERT_TRUE(tap(*tip->getButton(ActiveTipDialog::kEnter)));
    EXPECT_FALSE(ActiveTipDialog::instance());
    EXPECT_FALSE(activeDialog::instance());
    EXPECT_EQ(ui::lua::LuaScript::flynpc, "findnpc`23`9`9");
}

}  // namespace
