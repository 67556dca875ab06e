// The battle hall end to end (battle teams at the end: the list window of a hero without a team,
// applying, withdrawing and creating; the master's join requests; an invitation): the client enters the sample town on the test servers, whose
// battle service answers from the sample world's battle source; the server's command opens the
// hall, which shows the server's registration state, registers and reads the new state, reads
// the honour values of the team battle tab and goes to the battle's NPC; the server's match
// notices then count up and ask for the found match, whose answer goes back to the server. The
// honour tabs read the hero's rank and honour from the server, rise a rank and buy goods.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3TabButton.h"
#include "devserver/BattleService.h"
#include "devserver/ScriptService.h"
#include "mydb_gamecfg.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/map/TownSessionFixture.h"
#include "support/starling/Tap.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/sbk/BattleFixture.h"
#include "component/K3ListBox.h"
#include "component/K3ProgressBar.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "ui/sbk/KfyzHonourRank.h"
#include "ui/sbk/KfyzMatching.h"
#include "ui/sbk/KfyzRankBuyCom.h"
#include "ui/sbk/KfyzShopCom.h"
#include "ui/sbk/KfyzApplyListDialog.h"
#include "ui/sbk/KfyzApplyPlayer.h"
#include "ui/sbk/KfyzTeam.h"
#include "ui/sbk/KfyzTeamDialog.h"
#include "ui/sbk/KfyzTeamMember.h"
#include "ui/sbk/KfyzTeamTip.h"
#include "ui/sbk/kf_sbkdialog.h"

namespace {

using ui::sbk::kf_sbkdialog;
using ui::sbk::KfyzMatching;
using Strings = std::vector<std::string>;

std::string kitText(const std::string& rel) { return testsupport::hudKitSource(rel); }

class BattleEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        startSession({sampleTown()}, {});
        // The UI layers on the stage, for the player's taps.
        installUiLayers({});
        Game::create();
        scripts = std::make_unique<devserver::ScriptService>(game);
        source = devserver::parseBattle(kitText("assets/activities/battle.txt"));
        battle = std::make_unique<devserver::BattleService>(*scripts, source);
        for (const char* layout : {"kfyzdailog", "kfyzMatching", "kfyzTeam", "kfyzApplyList", "newTipDialog"})
            testsupport::installKitLayout(dir, layout);
        for (const char* atlas : {"ui_kfyz", "ui_alert", "ui_team"}) testsupport::installKitAtlasPackage(dir, atlas);
        shelltest::loadItemTable(dir, kitText("assets/tables/mydb_item_base_tbl.csv"));
        shelltest::loadTable(dir, "clientdb_honourRank_tbl", kitText("assets/tables/clientdb_honourRank_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        testsupport::installKitTexts({"battle.json", "session.json", "ui.json", "setting.json", "menus.json"});
    }
    void TearDown() override {
        battletest::closeBattleWindows();
        battle.reset();
        scripts.reset();
        TownSessionFixture::TearDown();
    }
    Strings callsOf(const std::string& function) const {
        Strings out;
        for (const auto& c : scripts->calls())
            if (c.function == function) out.push_back(c.function + "(" + c.args + ")");
        return out;
    }
    // Logged in, with the UI layers over the scene the login put on the stage.
    void enter() {
        logIn();
        ASSERT_TRUE(frames([&] { return inGame(); }));
        for (const auto& l : layers) stage->root()->addChild(l);
    }
    // A player's tap on a control, once it is shown and laid out.
    ::testing::AssertionResult tap(const starling::display::DisplayObject& control) {
        frames([&] { return bool(testsupport::reachable(*stage, control)); }, 300);
        return testsupport::tap(*stage, control);
    }
    bool recorded(const std::string& record) const {
        const auto r = battle->records();
        return std::find(r.begin(), r.end(), record) != r.end();
    }
    // The hall the server opened, once it asked for its state (none when it did not come).
    std::shared_ptr<kf_sbkdialog> openHall() {
        battle->openWindow();
        std::shared_ptr<kf_sbkdialog> d;
        const bool shown = frames([&] {
            d = kf_sbkdialog::instance();
            return d && d->visible() && recorded("state");
        });
        EXPECT_TRUE(shown);
        return shown ? d : nullptr;
    }
    // Label 12 once it shows that rich text.
    bool stateShows(const kf_sbkdialog& d, const std::string& html) {
        const auto l = d.getLabel(kf_sbkdialog::kStateLabel);
        return frames([&] { return l->text() == html; });
    }

    devserver::BattleSource source;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::BattleService> battle;
};

TEST_F(BattleEndToEnd, TheServerOpensTheHallWhichRegistersReadsAndGoesToTheNpc) {
    enter();
    const auto d = openHall();
    ASSERT_TRUE(d);
    EXPECT_TRUE(ui::control::showBGPanel);
    const auto des = d->getLabel(kf_sbkdialog::kDesLabel);
    EXPECT_EQ(des->text(), starling::utils::BdfManager::globalText("kfsbk", 0));
    EXPECT_TRUE(des->m_TextField()->wordWrap());
    Strings awards;
    const auto cells = d->getPanel(kf_sbkdialog::kAwards);
    for (int i = 0; i < cells->numChildren(); ++i)
        if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(cells->getChildAt(i)))
            awards.push_back(std::to_string(c->m_nItemId) + "@" + std::to_string(int(c->x())));
    EXPECT_EQ(awards, (Strings{"8700@0", "8701@98", "8702@196"}));
    EXPECT_EQ(callsOf("KuaFuWar_Baoming"), Strings{"KuaFuWar_Baoming(kf_sbkdialog`1,0)"});
    ASSERT_TRUE(stateShows(*d, source.state));

    // Registering: reply 2 asks once more, and the state shows the server's new text.
    // No control of the hall's layout offers the registration: its request goes as the window has it.
    rt::Event registration("triggered");
    d->onbaoming(registration);
    ASSERT_TRUE(stateShows(*d, source.registered));
    EXPECT_EQ(callsOf("KuaFuWar_Baoming"),
              (Strings{"KuaFuWar_Baoming(kf_sbkdialog`1,0)", "KuaFuWar_Baoming(kf_sbkdialog`2,1)", "KuaFuWar_Baoming(kf_sbkdialog`1,0)"}));

    // The team battle tab reads the honour values.
    ASSERT_TRUE(tap(*d->getTabButton(kf_sbkdialog::kTabBattle)));
    const auto honour = [](int v) {
        return starling::utils::sprintf(starling::utils::BdfManager::globalText("kfsbk", 19), std::to_string(v));
    };
    ASSERT_TRUE(frames([&] { return d->getLabel(kf_sbkdialog::kHonour2)->text() == honour(source.week); }));
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kHonour1)->text(), honour(source.total));

    // The way to the NPC, on the registration tab, closes hall and cover at once and reaches
    // the server.
    ASSERT_TRUE(tap(*d->getTabButton(kf_sbkdialog::kTabRegister)));
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kNpcBtn)));
    EXPECT_FALSE(kf_sbkdialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
    EXPECT_TRUE(frames([&] { return recorded("npc"); }));
}

TEST_F(BattleEndToEnd, TheServersNoticesCountUpAndTheFoundMatchIsAnswered) {
    enter();
    battle->notice("0+2");
    ASSERT_TRUE(frames([&] { return kf_sbkdialog::s_bPIsMatching && KfyzMatching::instance(); }));
    EXPECT_TRUE(KfyzMatching::instance()->m_bIsMatching);
    battle->notice("2+K42+2");
    ASSERT_TRUE(frames([&] { return ui::alertdialogmanager::current().has_value(); }));
    EXPECT_FALSE(kf_sbkdialog::s_bPIsMatching);
    EXPECT_FALSE(KfyzMatching::instance());
    ASSERT_TRUE(ui::alertdialogmanager::button(1));
    ASSERT_TRUE(tap(*ui::alertdialogmanager::button(1)));
    EXPECT_TRUE(frames([&] { return recorded("person 0,K42"); }));
    const auto w = KfyzMatching::instance();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->m_bIsMatching);
    EXPECT_TRUE(w->isVisible());
}

std::string text(const char* section, int n) { return starling::utils::BdfManager::globalText(section, n); }
using battletest::lastNotice;

TEST_F(BattleEndToEnd, TheHonourTabsShowTheServersRankRiseARankAndBuyGoods) {
    enter();
    const auto player = Game::mainPlayer();
    player->set_m_dwMoney(12345);
    player->set_m_dwBindMoney(678);
    const auto d = openHall();
    ASSERT_TRUE(d);

    // The server's rank 2 with 120 of the 500 it needs.
    ASSERT_TRUE(tap(*d->getTabButton(kf_sbkdialog::kTabRank)));
    const auto honour = d->getLabel(kf_sbkdialog::kHonLabel);
    ASSERT_TRUE(frames([&] { return honour->text() == "120/500"; }));
    EXPECT_EQ(d->m_iCurLevel, 2);
    EXPECT_EQ(d->getPanel(kf_sbkdialog::kCurCard)->x(), 8);
    EXPECT_EQ(d->getPanel(kf_sbkdialog::kNextCard)->x(), 310);
    EXPECT_TRUE(d->getPanel(kf_sbkdialog::kBothCards)->visible());
    EXPECT_EQ(d->getProgressbar(kf_sbkdialog::kHonBar)->maxValue(), 500);
    EXPECT_EQ(d->getProgressbar(kf_sbkdialog::kHonBar)->value(), 120);
    for (const int image : {kf_sbkdialog::kCurImage, kf_sbkdialog::kNextImage}) {
        const auto p = d->getPanel(image);
        EXPECT_DOUBLE_EQ(p->y() + p->height() * 0.5, 94);
    }
    const auto& ladder = d->getListBox(kf_sbkdialog::kLadder)->getAllChild();
    ASSERT_EQ(ladder.size(), 5u);
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::sbk::KfyzHonourRank>(ladder.back())->m_cLine->visible());
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kRankUpBtn)));
    EXPECT_EQ(lastNotice(), text("kfsbk", 34));

    // With the honour at 500 the rank rises to 3 on the server and the cards follow.
    battle->setHonour(500);
    ASSERT_TRUE(tap(*d->getTabButton(kf_sbkdialog::kTabRegister)));
    ASSERT_TRUE(tap(*d->getTabButton(kf_sbkdialog::kTabRank)));
    ASSERT_TRUE(frames([&] { return honour->text() == "500/500"; }));
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kRankUpBtn)));
    ASSERT_TRUE(frames([&] { return d->m_iCurLevel == 3; }));
    EXPECT_EQ(callsOf("shuxingxitong_shengji"), Strings{"shuxingxitong_shengji(kf_sbkdialog`12,12)"});
    EXPECT_TRUE(recorded("rankup 3"));
    EXPECT_EQ(honour->text(), "500/900");
    EXPECT_EQ(lastNotice(), text("kfsbk", 36));
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kRankUpBtn)));
    EXPECT_EQ(lastNotice(), text("system", 240));

    // The rank goods slide in with the money; a purchase is paid and the tab refreshed.
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kMoveBtn)));
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kMoney)->text(), "12345");
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kBindMoney)->text(), "678");
    const auto goods = std::dynamic_pointer_cast<ui::sbk::KfyzRankBuyCom>(d->getListBox(kf_sbkdialog::kBuyList)->getcom(0));
    ASSERT_TRUE(goods);
    ASSERT_TRUE(tap(*goods->getButton(ui::sbk::KfyzRankBuyCom::kIds.buy)));
    ASSERT_TRUE(frames([&] { return honour->text() == "300/900"; }));
    EXPECT_TRUE(recorded("buy junxian_1"));

    // The shop: seven goods; a purchase and the honour read again; a second one within the
    // second is refused by the client.
    ASSERT_TRUE(tap(*d->getTabButton(kf_sbkdialog::kTabShop)));
    const auto points = d->getLabel(kf_sbkdialog::kHonourPoints);
    ASSERT_TRUE(frames([&] { return points->text() == "300"; }));
    const auto& contents = d->getTouchSheet(kf_sbkdialog::kShopGrid)->getContents();
    ASSERT_EQ(contents->numChildren(), 7);
    const auto cell = [&](int i) { return std::dynamic_pointer_cast<ui::sbk::KfyzShopCom>(contents->getChildAt(i)); };
    ASSERT_TRUE(tap(*cell(0)->getButton(ui::sbk::KfyzShopCom::kIds.buy)));
    ASSERT_TRUE(frames([&] { return points->text() == "250"; }));
    EXPECT_TRUE(recorded("buy rongyu_1"));
    const size_t sent = callsOf("goumai_sys,rongyu_2").size();
    ASSERT_TRUE(tap(*cell(1)->getButton(ui::sbk::KfyzShopCom::kIds.buy)));
    EXPECT_EQ(lastNotice(), text("system", 240));
    EXPECT_EQ(callsOf("goumai_sys,rongyu_2").size(), sent);
}

// ---- the team battle tab ----

// The hero in the server's battle team 77: its feature names the team, the hall is open on the
// team tab and the team view shows the members the server listed.
class TeamBattleEndToEnd : public BattleEndToEnd {
protected:
    std::shared_ptr<kf_sbkdialog> openTeam(bool master, const std::string& notReady = "") {
        enter();
        devserver::BattleTeamSetup setup;
        setup.heroMaster = master;
        battle->serveTeams(game, setup);
        if (!notReady.empty()) battle->setReady(notReady, false);
        for (auto& c : game.connections()) c.sendMessage(devserver::makeBattleTeamFeature(1000, 77, master));
        EXPECT_TRUE(frames([&] { return Game::mainPlayer() && Game::mainPlayer()->m_nMinGuildId == 77; }));
        const auto d = openHall();
        if (!d) return d;
        EXPECT_TRUE(tap(*d->getTabButton(kf_sbkdialog::kTabBattle)));
        EXPECT_TRUE(tap(*d->getButton(kf_sbkdialog::kTeamBtn)));
        if (!frames([&] { return recorded("members 77") && d->m_iMemCount == 5; })) {
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return d;
    }
    static Strings rowNames(const kf_sbkdialog& d) {
        Strings out;
        for (const auto& r : d.m_members) out.push_back(r->visible() ? r->getName() : "-");
        return out;
    }
    // Until the window's 3000 ms lock is free again.
    bool unlocked(const kf_sbkdialog& d) { return frames([&] { return d.m_bIsTeamCan && d.m_bIsPerCan; }, 30000); }
};

TEST_F(TeamBattleEndToEnd, TheMasterSeesTheTeamMasterFirstAndMatchesOnceAllAreReady) {
    const auto d = openTeam(true, "流云");
    ASSERT_TRUE(d);
    EXPECT_EQ(rowNames(*d), (Strings{"hero", "铁山", "流云", "寒星", "孤鸿"}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d->m_members[static_cast<size_t>(i)]->y(), i * 82);
    const auto match = d->getButton(kf_sbkdialog::kMatchBtn);
    const auto cancel = d->getButton(kf_sbkdialog::kCancelBtn);
    EXPECT_EQ(match->text(), text("kfsbk", 5));
    EXPECT_EQ(cancel->text(), text("kfsbk", 7));
    EXPECT_TRUE(d->getButton(kf_sbkdialog::kInviteBtn)->visible() && d->getButton(kf_sbkdialog::kApplyBtn)->visible());
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kRecord)->text(), starling::utils::sprintf(text("kfsbk", 8), "12", "5"));
    const std::string fight = std::to_string(12800 + 11200 + 9650 + 8800 + 7400);
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kAllFight)->text(), fight);
    // The offline member is greyed.
    EXPECT_EQ(d->m_members[4]->m_cName->textColor(), ui::sbk::KfyzTeamMember::COLOR_UNENABLE);

    // One member not ready: refused, nothing sent.
    ASSERT_TRUE(tap(*match));
    EXPECT_EQ(lastNotice(), text("kfsbk", 18));
    EXPECT_TRUE(callsOf("FiveVSFive_Match").empty());
    ASSERT_TRUE(unlocked(*d));

    // All ready: the request goes out, the server's notice swaps the buttons and counts up.
    battle->setReady("流云", true);
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kBackBtn)));
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kTeamBtn)));
    ASSERT_TRUE(frames([&] { return d->m_bIsAllReady; }));
    ASSERT_TRUE(tap(*match));
    const std::string names = "hero+铁山+流云+寒星+孤鸿";
    ASSERT_TRUE(frames([&] { return !match->visible() && cancel->visible(); }));
    EXPECT_EQ(callsOf("FiveVSFive_Match"), Strings{"FiveVSFive_Match(" + names + ",0," + fight + ")"});
    EXPECT_TRUE(recorded("match 0"));
    EXPECT_TRUE(KfyzMatching::instance());
    ASSERT_TRUE(tap(*cancel));
    ASSERT_TRUE(frames([&] { return match->visible() && !cancel->visible(); }));
    EXPECT_TRUE(recorded("match 1"));
    ASSERT_TRUE(tap(*match));
    EXPECT_EQ(lastNotice(), text("system", 240));
    EXPECT_EQ(callsOf("FiveVSFive_Match").size(), 2u);
}

TEST_F(TeamBattleEndToEnd, AMemberGetsReadyIsHeldWhileTheTeamMatchesAndLeaves) {
    const auto d = openTeam(false);
    ASSERT_TRUE(d);
    EXPECT_EQ(rowNames(*d), (Strings{"铁山", "hero", "流云", "寒星", "孤鸿"}));
    const auto match = d->getButton(kf_sbkdialog::kMatchBtn);
    const auto cancel = d->getButton(kf_sbkdialog::kCancelBtn);
    EXPECT_TRUE(match->visible() && !cancel->visible());
    EXPECT_EQ(match->text(), text("kfsbk", 4));
    EXPECT_FALSE(d->getButton(kf_sbkdialog::kInviteBtn)->visible());
    // Only the own row has a button.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(d->m_members[i]->m_cBtn->visible(), i == 1) << i;

    ASSERT_TRUE(tap(*match));
    ASSERT_TRUE(frames([&] { return !match->visible() && cancel->visible(); }));
    EXPECT_TRUE(recorded("ready 1"));
    EXPECT_TRUE(callsOf("FiveVSFive_Match").empty());
    battle->notice("0+1");
    ASSERT_TRUE(frames([&] { return kf_sbkdialog::s_bTIsMatching; }));
    EXPECT_FALSE(cancel->touchable());
    EXPECT_EQ(cancel->getImageURL(), "kfyz_btnG5");
    EXPECT_EQ(cancel->fontColor(), kf_sbkdialog::COLOR_UNENABLE);
    // Leaving is refused while the team matches.
    const auto own = d->m_members[1];
    EXPECT_EQ(own->m_cBtn->text(), text("kfsbk", 12));
    ASSERT_TRUE(tap(*own->m_cBtn));
    EXPECT_EQ(lastNotice(), text("kfsbk", 20));
    // Personal matching is refused for a ready member.
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kBackBtn)));
    ASSERT_TRUE(unlocked(*d));
    battle->notice("1+1");
    ASSERT_TRUE(frames([&] { return !kf_sbkdialog::s_bTIsMatching; }));
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kPersonBtn)));
    EXPECT_EQ(lastNotice(), text("kfsbk", 27));
    EXPECT_TRUE(callsOf("FiveVSFive_Match_Personal").empty());

    // Leaving: the server answers with code 0 and the feature without a team.
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kTeamBtn)));
    ASSERT_TRUE(tap(*own->m_cBtn));
    ASSERT_TRUE(frames([&] { return d->m_members.empty() && Game::mainPlayer()->m_nMinGuildId == 0; }));
    EXPECT_TRUE(recorded("leave hero"));
    EXPECT_TRUE(d->getPanel(kf_sbkdialog::kEntryView)->visible());
    EXPECT_FALSE(d->getPanel(kf_sbkdialog::kTeamView)->visible());
}

TEST_F(TeamBattleEndToEnd, PersonalMatchingFollowsTheServersNotices) {
    enter();
    const auto d = openHall();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tap(*d->getTabButton(kf_sbkdialog::kTabBattle)));
    // A second tap before the server's answer swaps the buttons falls within the lock.
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kPersonBtn)));
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kPersonBtn)));
    EXPECT_EQ(lastNotice(), text("system", 240));
    const auto cancel = d->getButton(kf_sbkdialog::kPersonCancelBtn);
    ASSERT_TRUE(frames([&] { return cancel->visible(); }));
    EXPECT_TRUE(recorded("personal 0"));
    ASSERT_TRUE(tap(*cancel));
    ASSERT_TRUE(frames([&] { return !cancel->visible(); }));
    EXPECT_EQ(callsOf("FiveVSFive_Match_Personal"),
              (Strings{"FiveVSFive_Match_Personal(0)", "FiveVSFive_Match_Personal(1)"}));
}

// ---- battle teams ----

// The hero without a battle team, or master of team 77 with room for one more member.
class BattleTeamsEndToEnd : public TeamBattleEndToEnd {
protected:
    std::shared_ptr<ui::sbk::KfyzTeamDialog> openList() {
        enter();
        devserver::BattleTeamSetup setup;
        setup.id = 0;
        battle->serveTeams(game, setup);
        hall = openHall();
        if (!hall) return nullptr;
        EXPECT_TRUE(tap(*hall->getTabButton(kf_sbkdialog::kTabBattle)));
        EXPECT_TRUE(tap(*hall->getButton(kf_sbkdialog::kTeamBtn)));
        std::shared_ptr<ui::sbk::KfyzTeamDialog> d;
        const bool shown = frames([&] {
            d = ui::sbk::KfyzTeamDialog::instance();
            return d && d->m_cListRet && d->m_teams.size() == 4 && d->m_teams[0]->m_cBtn->visible();
        });
        if (!shown) {
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return d;
    }
    static std::string caption(const ui::sbk::KfyzTeam& row) { return row.m_cBtn->visible() ? row.m_cBtn->text() : "-"; }
    size_t count(const std::string& record) const {
        const auto r = battle->records();
        return static_cast<size_t>(std::count(r.begin(), r.end(), record));
    }
    std::shared_ptr<kf_sbkdialog> hall;
};

TEST_F(BattleTeamsEndToEnd, TheListPagesMarksAppliesAndWithdraws) {
    const auto d = openList();
    ASSERT_TRUE(d);
    EXPECT_TRUE(recorded("list 1"));
    EXPECT_TRUE(recorded("applied"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d->m_teams[size_t(i)]->x(), 8);
        EXPECT_EQ(d->m_teams[size_t(i)]->y(), i * 88);
    }
    const auto& rows = d->m_teams;
    EXPECT_EQ(rows[0]->getName(), "青龙");
    // The full team is greyed and dead, the applied one withdraws.
    EXPECT_EQ(caption(*rows[1]), text("kfsbk", 13));
    EXPECT_FALSE(rows[1]->m_cBtn->touchable());
    EXPECT_EQ(caption(*rows[2]), text("kfsbk", 14));
    EXPECT_EQ(caption(*rows[0]), text("kfsbk", 15));

    // Apply: the script allows, the hero's record goes to the server, the marks come again.
    ASSERT_TRUE(tap(*rows[0]->m_cBtn));
    ASSERT_TRUE(frames([&] { return recorded("apply 青龙"); }));
    EXPECT_EQ(callsOf("isCanCreateClan"), Strings{"isCanCreateClan(KfyzTeamDialog`2,1)"});
    ASSERT_TRUE(frames([&] { return caption(*rows[0]) == text("kfsbk", 14); }));
    EXPECT_EQ(count("applied"), 2u);
    // Withdraw: the server's 0x2C16 marks again.
    ASSERT_TRUE(tap(*rows[0]->m_cBtn));
    ASSERT_TRUE(frames([&] { return caption(*rows[0]) == text("kfsbk", 15); }));
    EXPECT_TRUE(recorded("withdraw 青龙"));
    EXPECT_EQ(battle->applications(), Strings{"朱雀"});
    // A team that filled meanwhile: code 2 asks the page again, which shows it full.
    battle->fillTeam("玄武");
    ASSERT_TRUE(tap(*rows[3]->m_cBtn));
    ASSERT_TRUE(frames([&] { return count("list 1") == 2 && caption(*rows[3]) == text("kfsbk", 13); }));
    EXPECT_TRUE(recorded("apply 玄武 refused"));

    // Next twice at once: one request, the lock's notice; the server's page 2 shows.
    const auto next = d->getButton(ui::sbk::KfyzTeamDialog::kNextBtn);
    ASSERT_TRUE(tap(*next));
    ASSERT_TRUE(tap(*next));
    EXPECT_EQ(lastNotice(), text("system", 240));
    ASSERT_TRUE(frames([&] { return d->m_iPage == 2 && rows[0]->getName() == "白鹤"; }));
    EXPECT_EQ(count("list 2"), 1u);
    EXPECT_FALSE(recorded("list 3"));
}

TEST_F(BattleTeamsEndToEnd, CreatingATeamShowsItInTheHall) {
    const auto d = openList();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tap(*d->getButton(ui::sbk::KfyzTeamDialog::kCreateBtn)));
    const auto create = d->getPanel(ui::sbk::KfyzTeamDialog::kCreateView);
    ASSERT_TRUE(frames([&] { return create->visible(); }));
    EXPECT_TRUE(recorded("may create"));
    EXPECT_EQ(callsOf("isCanCreateClan"), Strings{"isCanCreateClan(KfyzTeamDialog`1,0)"});
    EXPECT_EQ(d->m_cNameEdit->text(), "");
    // A taken name: the failure text, the window as it was.
    d->m_cNameEdit->setText("白鹤");
    ASSERT_TRUE(tap(*d->getButton(ui::sbk::KfyzTeamDialog::kConfirmBtn)));
    ASSERT_TRUE(frames([&] { return lastNotice() == text("kfsbk", 32); }));
    EXPECT_TRUE(recorded("create 白鹤 refused"));
    EXPECT_EQ(ui::sbk::KfyzTeamDialog::instance(), d);
    EXPECT_TRUE(create->visible());
    // A new one: the hall closes the list and shows the team the server made, the hero its master.
    d->m_cNameEdit->setText("战队二");
    ASSERT_TRUE(tap(*d->getButton(ui::sbk::KfyzTeamDialog::kConfirmBtn)));
    ASSERT_TRUE(frames([&] { return !ui::sbk::KfyzTeamDialog::instance() && hall->m_iMemCount == 1; }));
    EXPECT_TRUE(recorded("create 战队二"));
    EXPECT_TRUE(recorded("members 310"));
    EXPECT_EQ(hall->getTeamName(), "战队二");
    EXPECT_TRUE(hall->isMaster());
    EXPECT_TRUE(hall->getPanel(kf_sbkdialog::kTeamView)->visible());
    EXPECT_TRUE(frames([&] { return Game::mainPlayer()->m_nMinGuildId == 310; }));
}

TEST_F(BattleTeamsEndToEnd, TheMasterAgreesToARequestAndTheMemberJoins) {
    enter();
    devserver::BattleTeamSetup setup;
    setup.others = 3;
    battle->serveTeams(game, setup);
    for (auto& c : game.connections()) c.sendMessage(devserver::makeBattleTeamFeature(1000, 77, true));
    ASSERT_TRUE(frames([&] { return Game::mainPlayer() && Game::mainPlayer()->m_nMinGuildId == 77; }));
    const auto d = openHall();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tap(*d->getTabButton(kf_sbkdialog::kTabBattle)));
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kTeamBtn)));
    ASSERT_TRUE(frames([&] { return d->m_iMemCount == 4; }));
    ASSERT_TRUE(tap(*d->getButton(kf_sbkdialog::kApplyBtn)));
    std::shared_ptr<ui::sbk::KfyzApplyListDialog> w;
    ASSERT_TRUE(frames([&] {
        w = ui::sbk::KfyzApplyListDialog::instance();
        return w && w->m_players.size() == 5 && w->m_players[4]->visible();
    }));
    EXPECT_TRUE(recorded("applicants 1"));
    EXPECT_EQ(w->m_players[0]->getName(), "小雨");
    EXPECT_EQ(w->m_players[0]->m_cJob->text(), text("kfsbk", 42));
    EXPECT_TRUE(w->getButton(ui::sbk::KfyzApplyListDialog::kNextBtn)->touchable());
    ASSERT_TRUE(tap(*w->m_players[0]->m_cAgree));
    ASSERT_TRUE(frames([&] { return d->m_iMemCount == 5 && w->m_players[0]->getName() == "阿飞"; }));
    EXPECT_TRUE(recorded("agree 小雨"));
    Strings names;
    for (const auto& r : d->m_members) names.push_back(r->getName());
    EXPECT_NE(std::find(names.begin(), names.end(), "小雨"), names.end());
    EXPECT_EQ(count("applicants 1"), 2u);
}

TEST_F(BattleTeamsEndToEnd, AnInvitationIsAnsweredFromTheMainScreensIcon) {
    enter();
    devserver::BattleTeamSetup setup;
    setup.id = 0;
    battle->serveTeams(game, setup);
    // The main screen shown with its atlas, as the game has it.
    testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control"});
    const auto hud = ui::control::getme();
    hud->setVisible(true);
    ASSERT_TRUE(frames([&] { return hud->nComplete && hud->stage(); }));
    const auto icon = hud->getPanel(441);
    ASSERT_TRUE(icon);
    battle->invite("<font size='99'>X", "白虎");
    ASSERT_TRUE(frames([&] { return icon->visible(); }));
    ASSERT_TRUE(tap(*hud->getComponent(443)));
    std::shared_ptr<ui::sbk::KfyzTeamTip> tip;
    ASSERT_TRUE(frames([&] {
        tip = ui::sbk::KfyzTeamTip::instance();
        return tip && tip->getButton(ui::sbk::KfyzTeamTip::kAgree);
    }));
    EXPECT_EQ(tip->m_sName, "<font size='99'>X");
    ASSERT_TRUE(tap(*tip->getButton(ui::sbk::KfyzTeamTip::kAgree)));
    ASSERT_TRUE(frames([&] { return recorded("invitation 1 白虎"); }));
    EXPECT_FALSE(ui::sbk::KfyzTeamTip::instance());
}

}  // namespace
