// The hero summon window on the headless stage with the kit's layout, table and texts: opening
// from the hero button, the server's data and its edge cases, summon, recall and buying the
// fifth hero, the "in use" marker from the pet message, the count-down on the fake clock, the
// guided summon, and the hero display (digits, equipment, model loads and their release).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3ProgressBar.h"
#include "devserver/SessionMessages.h"
#include "ui/guide/guildManager.h"
#include "ui/herosummon/HeroFixture.h"
#include "ui/item/itembox.h"
#include "support/Wait.h"

namespace {

using herotest::Heroes;
using herotest::kBuy;
using herotest::kData;
using herotest::kRecall;
using herotest::summonCall;
using ui::herosummon::herosummondialog;

const std::string kFirstData = "1+英雄殿+45+0+60011-1+60013-1+60012-2";

std::string countDown(int minutes) {
    return starling::utils::BdfManager::globalText("system", 153) + std::to_string(minutes) +
           starling::utils::BdfManager::globalText("system", 154);
}

TEST_F(Heroes, TheHeroButtonOpensTheWindowBehindTheCoverAndAsksForTheData) {
    auto d = open();
    ASSERT_TRUE(d);
    EXPECT_TRUE(ui::control::showBGPanel);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(calls(), std::vector<std::string>{kData});
    EXPECT_TRUE(d->needSpaceClose);
    for (int id : {55, 66, 10})
        EXPECT_FALSE(d->getPanel(id)->visible()) << id;
    EXPECT_FALSE(d->getButton(73)->visible());
    EXPECT_EQ(d->m_desArray.size(), 5u);
    EXPECT_EQ(d->getLabel(68)->text(), text("herosummon", 1));
    // Opening again while it shows builds nothing new.
    rt::Event e("triggered");
    ui::control::getme()->onHeroSummon(e);
    EXPECT_EQ(herosummondialog::instance(), d);
}

TEST_F(Heroes, SummonMarkerRecallAndSummonAgainFollowTheServer) {
    auto d = open();
    ASSERT_TRUE(d);
    reply(kFirstData);
    // The largest summonable hero is chosen when none is out.
    EXPECT_EQ(d->cur_heroId, 60013);
    EXPECT_EQ(pressedTab(*d), 7);
    EXPECT_EQ(d->getLabel(60)->text(), "英雄殿");
    EXPECT_EQ(d->getLabel(71)->text(), countDown(15));
    EXPECT_EQ(d->getLabel(76)->text(), d->m_desArray[2]);
    EXPECT_EQ(action(*d), 28);
    EXPECT_EQ(d->m_marsState, (std::map<int, std::string>{{5, "1"}, {7, "1"}, {6, "2"}}));
    EXPECT_EQ(d->getButton(5)->m_BgName, "summon_btnBg1");
    EXPECT_EQ(d->getButton(6)->m_BgName, "summon_btnBg2");

    forgetCalls();
    d->getButton(28)->onClick();
    EXPECT_EQ(calls(), std::vector<std::string>{summonCall(60013)});

    // The pet message puts the marker on the hero's tab, the animation's bottom at the button's.
    send(devserver::makePetLife(1, 60013));
    const auto tab = d->getButton(7);
    const auto marker = d->getPanel(10);
    const auto anim = d->getAnimation(52);
    EXPECT_TRUE(marker->visible());
    EXPECT_EQ(marker->x(), static_cast<int>(tab->x()));
    EXPECT_EQ(marker->y(), static_cast<int>(tab->y()));
    EXPECT_TRUE(anim->visible());
    EXPECT_DOUBLE_EQ(anim->y() + anim->height(), tab->y() + tab->height());

    forgetCalls();
    reply("2");
    EXPECT_EQ(calls(), std::vector<std::string>{kData});
    EXPECT_EQ(action(*d), 74);

    forgetCalls();
    d->getButton(74)->onClick();
    EXPECT_EQ(calls(), std::vector<std::string>{kRecall});
    reply("4+0");
    EXPECT_EQ(action(*d), 74) << "only 1 says the recall was done";
    reply("4+1");
    EXPECT_EQ(action(*d), 28);
    // The companion went: recall sends nothing.
    send(devserver::makePetLife(0, 60013));
    EXPECT_FALSE(marker->visible());
    forgetCalls();
    d->showmainbtn(3);
    d->getButton(74)->onClick();
    EXPECT_TRUE(calls().empty());
}

TEST_F(Heroes, TheFifthTabWithoutItsHeroSellsItAndThePurchaseShowsSummonAtOnce) {
    auto d = open();
    ASSERT_TRUE(d);
    reply(kFirstData);
    d->getButton(9)->onClick();
    EXPECT_EQ(d->cur_heroId, 60015);
    EXPECT_EQ(action(*d), 73);
    // The other tabs without state 1 show no action button, and hide buy.
    d->getButton(6)->onClick();
    EXPECT_EQ(action(*d), 0);
    d->getButton(8)->onClick();
    EXPECT_EQ(action(*d), 0);
    d->getButton(9)->onClick();
    forgetCalls();
    d->getButton(73)->onClick();
    EXPECT_EQ(calls(), std::vector<std::string>{kBuy});
    forgetCalls();
    reply("5");
    EXPECT_EQ(action(*d), 28);
    EXPECT_EQ(d->cur_heroId, 60015);
    EXPECT_EQ(calls(), std::vector<std::string>{kData});
}

TEST_F(Heroes, DataEdgeCases) {
    // A row without btnId, a row whose button the layout lacks, and the kit's five.
    loadTable("clientdb_hero_summon_tbl",
              testsupport::hudKitSource("assets/tables/clientdb_hero_summon_tbl.csv") +
                  "6,60016,无名,,1,1,1,1,\n7,60017,远客,99,1,1,1,1,\n");
    mydb_gamecfg::Init_mydb_cfg();
    auto d = open();
    ASSERT_TRUE(d);
    struct Case {
        const char* data;
        int heroId;
        int index;  // cur_heroIndex
        int pressed;
        int action;
        int marker;  // the tab the marker stands on, 0: hidden
    };
    const Case cases[] = {
        // Hero 60012 out: the marker on its tab, whose press shows recall.
        {"1+t+0+60012+60011-1+60012-1", 60012, 2, 6, 74, 6},
        // Pieces without a row or without btnId change nothing; one whose button is missing still
        // names the hero, but no tab is pressed and no action shown.
        {"1+t+0+0+60099-1+60016-1+60012-1", 60012, -1, 6, 28, 0},
        {"1+t+0+0+60017-1+60012-1", 60017, -1, 0, 0, 0},
        // No row for the hero named: nothing pressed, no action shown (no summon of hero 0).
        {"1+t+0+0+60012-2", 0, -1, 0, 0, 0},
        {"1+t+0+60099", 60099, -1, 0, 0, 0},
        // Broken pieces read as nothing.
        {"1", 0, -1, 0, 0, 0},
        {"1+t+x+y+-+--+60011-1-", 60011, -1, 5, 28, 0},
        {"1+t+99999999999999999999+0+60014-1", 60014, -1, 8, 28, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        d->Close();
        d = open();
        ASSERT_TRUE(d);
        reply(c.data);
        EXPECT_EQ(d->cur_heroId, c.heroId);
        EXPECT_EQ(d->cur_heroIndex, c.index);
        EXPECT_EQ(pressedTab(*d), c.pressed);
        EXPECT_EQ(action(*d), c.action);
        EXPECT_EQ(d->getPanel(10)->visible(), c.marker != 0);
        if (c.marker) {
            EXPECT_EQ(d->getPanel(10)->y(), static_cast<int>(d->getButton(c.marker)->y()));
        }
        EXPECT_FALSE(d->m_marsState.count(99));
        EXPECT_FALSE(d->getLabel(71)->text().empty());
    }
    // Commands 3, 9 and words change nothing.
    reply("1+t+0+0+60011-1");
    for (const char* r : {"3", "9", "x", "", "4", "4+2"}) {
        SCOPED_TRACE(r);
        forgetCalls();
        reply(r);
        EXPECT_TRUE(calls().empty());
        EXPECT_EQ(action(*d), 28);
        EXPECT_EQ(pressedTab(*d), 5);
    }
}

TEST_F(Heroes, TheCountDownRefreshesOnTheStageTimerAndNeverGoesBelowZero) {
    auto d = open();
    ASSERT_TRUE(d);
    struct Case {
        int timeP;
        int64_t afterMs;
        int shown;
    };
    for (const Case& c : {Case{45, 0, 15}, Case{0, 60000 * 10 + 5, 20}, Case{29, 60000, 0}, Case{0, 60000 * 31, 0},
                          Case{2000000000, 0, 10}}) {
        SCOPED_TRACE(c.timeP);
        reply("1+t+" + std::to_string(c.timeP) + "+0+60011-1");
        stage.frame(c.afterMs);
        // The text follows within a refresh period of the tick (61 of its turns).
        for (int i = 0; i < 130; ++i) stage.frame();
        EXPECT_EQ(d->getLabel(71)->text(), countDown(c.shown));
    }
}

TEST_F(Heroes, TheGuidedSummonFillsTheBarThenSendsOnceAndCloses) {
    ui::guildManager::isGuiding = true;
    ui::guildManager::Instance()->Cur_GuideDialog = "herosummondialog";
    auto d = open();
    ASSERT_TRUE(d);
    reply(kFirstData);
    forgetCalls();
    d->getButton(28)->onClick();
    for (int id : {1, 66}) EXPECT_FALSE(d->getPanel(id)->visible()) << id;
    EXPECT_FALSE(d->getButton(75)->visible());
    EXPECT_TRUE(d->getPanel(55)->visible());
    EXPECT_FALSE(ui::control::showBGPanel);
    const auto bar = d->getProgressbar(58);
    for (int i = 0; i < 100; ++i) stage.frame();
    EXPECT_TRUE(calls().empty());
    EXPECT_DOUBLE_EQ(bar->value(), 100);
    std::weak_ptr<herosummondialog> gone = d;
    d.reset();
    stage.frame();
    EXPECT_EQ(calls(), std::vector<std::string>{summonCall(60013)});
    EXPECT_FALSE(herosummondialog::instance());
    stage.frame();
    EXPECT_EQ(calls().size(), 1u);
    ui::guildManager::isGuiding = false;
}

TEST_F(Heroes, AGuideInAnotherWindowLeavesTheSummonPlain) {
    ui::guildManager::isGuiding = true;
    ui::guildManager::Instance()->Cur_GuideDialog = "godfurnace";
    auto d = open();
    ASSERT_TRUE(d);
    reply(kFirstData);
    forgetCalls();
    d->getButton(28)->onClick();
    EXPECT_EQ(calls(), std::vector<std::string>{summonCall(60013)});
    EXPECT_FALSE(d->getPanel(55)->visible());
    ui::guildManager::isGuiding = false;
}

// The names of the digit panels' images and their x, in order.
std::vector<std::pair<std::string, int>> digits(const herosummondialog& d) {
    std::vector<std::pair<std::string, int>> out;
    const auto panel = d.getPanel(16);
    for (int i = 0; i < panel->numChildren(); ++i) {
        const auto p = std::dynamic_pointer_cast<component::K3Component>(panel->getChildAt(i));
        out.emplace_back(p->m_BgName, static_cast<int>(p->x()));
    }
    return out;
}

TEST_F(Heroes, TheAttackDigitsFollowEachNewAttack) {
    auto d = open();
    ASSERT_TRUE(d);
    auto assets = starling::utils::AssetManager::getme();
    auto expected = [](const std::string& attack) {
        std::vector<std::pair<std::string, int>> out;
        for (size_t i = 0; i < attack.size(); ++i) out.emplace_back(std::string("prop_num_") + attack[i], 30 * static_cast<int>(i));
        return out;
    };
    // Each digit panel shows the picture of its digit.
    auto pictures = [&] {
        std::vector<bool> out;
        const auto panel = d->getPanel(16);
        for (int i = 0; i < panel->numChildren(); ++i) {
            const auto p = std::dynamic_pointer_cast<component::K3Component>(panel->getChildAt(i));
            const auto atlas = assets->getTextureAtlas(p->m_AtlasName);
            const auto image = p->m_bgImages.find(1);
            out.push_back(atlas && image != p->m_bgImages.end() && image->second->texture() &&
                          image->second->texture() == atlas->getTexture(p->m_BgName + "_1"));
        }
        return out;
    };
    for (const std::string attack : {"1234", "1284", "95", "", "70001", "70001", "3"}) {
        d->showATK(attack);
        EXPECT_EQ(digits(*d), expected(attack)) << attack;
        EXPECT_EQ(pictures(), std::vector<bool>(attack.size(), true)) << attack;
    }
    // Something else in the attack panel: the digits are drawn anew.
    d->getPanel(16)->addChild(std::make_shared<component::K3Panel>());
    d->showATK("12");
    EXPECT_EQ(digits(*d), expected("12"));
}

TEST_F(Heroes, TheHeroDisplay) {
    loadKit({"hero_1"});
    heroPackage(3);
    auto assets = starling::utils::AssetManager::getme();
    auto d = open();
    ASSERT_TRUE(d);
    reply("1+t+0+0+60011-1+60013-1");
    // Hero 3 pressed by the data: its package loads.
    EXPECT_EQ(d->m_iCurLoc, 3);
    EXPECT_EQ(d->getLabel(23)->text(), "7400");
    EXPECT_EQ(d->getLabel(26)->text(), "40");
    std::vector<int> shown;
    for (const auto& cell : d->m_items) {
        EXPECT_FALSE(cell->isShowOpera);
        EXPECT_EQ(cell->m_nCount, 1);
        EXPECT_TRUE(cell->parent());
        shown.push_back(cell->m_nItemId);
    }
    EXPECT_EQ(shown, (std::vector<int>{501, 502, 503, 504, 505})) << "six ids, five cells";
    // A switch while hero 3 loads: the shown hero's model only.
    d->getButton(5)->onClick();
    EXPECT_EQ(digits(*d), (std::vector<std::pair<std::string, int>>{
                              {"prop_num_1", 0}, {"prop_num_2", 30}, {"prop_num_3", 60}, {"prop_num_4", 90}}));
    EXPECT_TRUE(d->_bossMc->running()) << "a loaded hero starts at once";
    EXPECT_EQ(d->_bossMc->m_AtlasName, "hero_1");
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return !(d->m_loadedHero.empty()); }, [&] { stage.frame(); });
    ASSERT_TRUE(assets->getTextureAtlas("hero_3"));
    EXPECT_EQ(d->_bossMc->m_AtlasName, "hero_1");
    EXPECT_EQ(d->_bossMc->m_BgName, "y1");
    EXPECT_EQ(d->m_loadedHero, std::vector<std::string>{"hero_3"});
    // Back on hero 3: at once from its atlas; the same tab again changes and loads nothing.
    d->getButton(7)->onClick();
    EXPECT_EQ(d->_bossMc->m_AtlasName, "hero_3");
    EXPECT_TRUE(d->_bossMc->running());
    const auto cells = d->m_items;
    d->getButton(7)->onClick();
    EXPECT_EQ(d->m_items, cells);
    EXPECT_EQ(assets->numQueuedAssets(), 0);
    // Closing releases what the window loaded, and disposes its cells.
    d->Close();
    EXPECT_FALSE(assets->getTextureAtlas("hero_3"));
    EXPECT_TRUE(assets->getTextureAtlas("hero_1"));
    for (const auto& cell : cells) EXPECT_FALSE(cell->parent());
}

}  // namespace

namespace {

class HeroScreenshot : public herotest::Heroes {};

// The fifth tab of a player without the fifth hero: the buy button, hero 5's model, figures and
// digits, drawn from the kit's resources.
TEST_F(HeroScreenshot, TheBuyStateOfTheFifthTab) {
    loadKit({"hero_5"});
    auto d = open();
    ASSERT_TRUE(d);
    reply("1+英雄殿+10+0+60011-1+60013-1+60012-2");
    d->getButton(9)->onClick();
    ASSERT_EQ(action(*d), 73);
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("herosummon_buy"));
}

}  // namespace
