// The boss treasure and the respawn list end to end: the client enters the sample town on the
// test servers, whose boss service answers from the sample world's boss source. The server's
// reply 35 lights the main screen's treasure tip icon; a tap on its button opens the window with
// the boss's figure and the rewards, the dig asks the server, and its find shows in the window
// that closes itself. The mine's map row shows the respawn list with the server's bosses counting
// down, and a tap on a boss leads to its spawn point; the list leaves with the mine, also for a
// map whose row shows other panels.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Animation.h"
#include "creatures/MainPlayer.h"
#include "assetkit/MapWriter.h"
#include "rt/FileUtil.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "devserver/BossService.h"
#include "devserver/ScriptService.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "support/ActivityMapLayouts.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/game/ShownNotices.h"
#include "support/map/TownSessionFixture.h"
#include "support/starling/Tap.h"
#include "ui/active/active_duobaoinfo.h"
#include "ui/bag.h"
#include "ui/bossChallenge/BossFixture.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "ui/bossTreasure/BossTGotDialog.h"
#include "ui/bossTreasure/BossTreasureDialog.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/tongtiantar/weizhiBossinfocell.h"
#include "ui/tongtiantar/weizhibossinfoDialog.h"

namespace {

using ui::bossTreasure::BossTGotDialog;
using ui::bossTreasure::BossTreasureDialog;
using ui::tongtiantar::weizhibossinfoDialog;
using Strings = std::vector<std::string>;

std::string kitText(const std::string& rel) { return testsupport::hudKitSource(rel); }

class BossTreasureEndToEnd : public maptest::TownSessionFixture {
protected:
    // The maps shipped: the town alone.
    virtual std::vector<assetkit::MapSource> shipped() { return {sampleTown()}; }
    void SetUp() override {
        startSession(shipped(), {});
        // The main screen's layers on the stage, its atlases in the application folder.
        installUiLayers({"ui_base", "ui_control"});
        testsupport::installHudLayout(dir);
        for (const char* l : {"bossTreasure", "bossTGot", "uiweizhiBossinfo"}) testsupport::installKitLayout(dir, l);
        testsupport::installKitAtlasPackage(dir, "ui_bossChallenge");
        bosstest::installFigurePackage(dir);
        Game::create();
        scripts = std::make_unique<devserver::ScriptService>(game);
        // The server's clock stands 4 s after its start, however slowly a loaded machine logs in.
        bosses = std::make_unique<devserver::BossService>(*scripts, devserver::parseBosses(kitText("assets/activities/bosses.txt")),
                                                          [] { return std::chrono::seconds(4); });
        shelltest::loadItemTable(dir, kitText("assets/tables/mydb_item_base_tbl.csv"));
        for (const char* t : {"mydb_monster_tbl", "clientdb_boss_tbl", "clientdb_mapui_config"})
            shelltest::loadTable(dir, t, kitText(std::string("assets/tables/") + t + ".csv"));
        mydb_gamecfg::Init_mydb_cfg();
        furnacetest::installTexts(kitText("assets/texts/bosstreasure.json"));
    }
    void TearDown() override {
        ui::bag::COUNT_MAX = 90;
        if (auto d = BossTreasureDialog::instance()) d->Close();
        if (auto d = BossTGotDialog::instance()) d->Close();
        if (auto d = weizhibossinfoDialog::instance()) d->Close();
        BossTreasureDialog::s_bossInfo.clear();
        bosses.reset();
        scripts.reset();
        TownSessionFixture::TearDown();
    }
    Strings callsOf(const std::string& function) const {
        Strings out;
        for (const auto& c : scripts->calls())
            if (c.function == function) out.push_back(c.function + "(" + c.args + ")");
        return out;
    }
    void enter() {
        logIn();
        ASSERT_TRUE(frames([&] { return inGame() && worldService->waitForStep("ready", std::chrono::milliseconds(0)); }));
        // The UI layers over the scene the login put on the stage, and the main screen's atlas.
        for (const auto& l : layers) stage->root()->addChild(l);
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control"});
    }
    // The server's treasure lit on the main screen, then the window a tap on the tip icon's
    // button opens.
    // Null, with the failure said, when a step does not come.
    std::shared_ptr<BossTreasureDialog> openTreasure() {
        const auto hud = ui::control::getme();
        hud->setVisible(true);
        if (!frames([&] { return hud->nComplete && hud->stage(); })) {
            ADD_FAILURE() << "the main screen is not shown";
            return nullptr;
        }
        bosses->pushTreasure();
        if (!frames([&] { return hud->getPanel(377)->visible(); })) {
            ADD_FAILURE() << "the treasure tip icon is not lit";
            return nullptr;
        }
        const auto button = hud->getButton(354);
        EXPECT_EQ(button->parent(), hud->getPanel(377).get()) << "the button is the tip icon's";
        if (!testsupport::tap(*stage, *button)) {
            ADD_FAILURE() << "the tip icon's button takes no tap";
            return nullptr;
        }
        std::shared_ptr<BossTreasureDialog> d;
        const bool shown = frames([&] {
            d = BossTreasureDialog::instance();
            return d && d->visible() && d->stage() && !ui::bossChallenge::BossStandAtlas::loading() && !d->m_items.empty();
        });
        if (!shown) {
            ADD_FAILURE() << "the treasure window is not shown with its rewards";
            return nullptr;
        }
        return d;
    }
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::BossService> bosses;
};

TEST_F(BossTreasureEndToEnd, TheServersTreasureIsDugAndItsFindShownForThreeSeconds) {
    enter();
    const auto d = openTreasure();
    ASSERT_TRUE(d);
    EXPECT_TRUE(ui::control::showBGPanel);
    EXPECT_EQ(BossTreasureDialog::getBossMId(), "7950_102");
    // 石魔王's figure 20 at scale 1.2 - 0.2, its anchor (90, 200) on the foot point.
    EXPECT_TRUE(d->m_cBossMgc->running());
    EXPECT_DOUBLE_EQ(d->m_cBossMgc->scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(d->m_cBossMgc->x(), d->m_fixationX - 90);
    EXPECT_DOUBLE_EQ(d->m_cBossMgc->y(), d->m_fixationY - 200);
    int shown = 0;
    for (const auto& c : d->m_items) shown += c->visible();
    EXPECT_EQ(shown, 2);
    ASSERT_GE(d->m_items.size(), 2u);
    EXPECT_EQ(d->m_items[0]->m_nItemId, 30);
    EXPECT_EQ(d->m_items[1]->m_nItemId, 31);
    EXPECT_EQ(d->m_items[1]->getCount(), 2);

    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(4)));
    EXPECT_TRUE(d->getAnimation(10)->visible());
    ASSERT_TRUE(frames([&] { return BossTGotDialog::instance() != nullptr; }));
    EXPECT_EQ(callsOf("bosswabao"), Strings{"bosswabao(BossTreasureDialog`1)"});
    EXPECT_EQ(bosses->records(), (Strings{"dig 30=2"}));
    EXPECT_FALSE(BossTreasureDialog::instance());
    const auto got = BossTGotDialog::instance();
    EXPECT_EQ(got->getLabel(7)->text(), "石魔王");
    ASSERT_TRUE(got->m_cItem);
    EXPECT_EQ(got->m_cItem->m_nItemId, 30);
    EXPECT_EQ(got->getLabel(4)->text(), "赤炎战甲x2");
    EXPECT_TRUE(ui::control::showBGPanel);
    // Three seconds of the fake clock.
    for (int i = 0; i < 10 && BossTGotDialog::instance(); ++i) stage->frame(400);
    EXPECT_FALSE(BossTGotDialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
}

TEST_F(BossTreasureEndToEnd, AFullBagDigsNothingAndAnEmptyTreasureGivesTheNotice) {
    enter();
    auto d = openTreasure();
    ASSERT_TRUE(d);
    ui::bag::COUNT_MAX = 0;
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(4)));
    EXPECT_EQ(testsupport::lastShownNotice(), "背包已满，请整理背包");
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(callsOf("bosswabao").empty());
    ui::bag::COUNT_MAX = 90;
    bosses->setTreasureEmpty(true);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(4)));
    ASSERT_TRUE(frames([&] { return !BossTreasureDialog::instance(); }));
    EXPECT_EQ(testsupport::lastShownNotice(), "什么也没有挖到");
    EXPECT_FALSE(BossTGotDialog::instance());
    EXPECT_EQ(bosses->records(), (Strings{"dig nothing"}));
}

TEST_F(BossTreasureEndToEnd, TheMineShowsTheRespawnListCountingDownAndATapLeadsToTheBoss) {
    enter();
    const auto hud = ui::control::getme();
    gamemap::ins()->m_nMapID = 102;
    hud->special_mapUI_Fun(mydb_gamecfg::mydb_getmapui_config_get(102));
    const auto d = weizhibossinfoDialog::instance();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->x(), Kelb_Main::StageWidth - (d->width() + 250));
    EXPECT_EQ(d->y(), 45);
    ASSERT_TRUE(frames([&] { return d->rows().size() == 3; }));
    EXPECT_EQ(callsOf("guaiwusiwang_huoqu"), Strings{"guaiwusiwang_huoqu(weizhibossinfoDialog`1,2)"});
    const auto text = [&] {
        Strings out;
        for (const auto& r : d->rows()) out.push_back(r->l_1->text() + " " + r->l_2->text());
        return out;
    };
    // 7954 up, 7955 in 30 s, 7950 in 90 s (less the server's 4).
    const auto first = text();
    EXPECT_EQ(first[0], "山魈 已刷新");
    EXPECT_EQ(d->rows()[0]->l_2->textColor(), 0x74E60Eu);
    EXPECT_EQ(d->rows()[1]->l_1->text(), "岩蛛");
    EXPECT_EQ(d->rows()[1]->l_2->textColor(), 0xFFCC00u);
    EXPECT_EQ(d->rows()[2]->l_1->text(), "石魔王");
    const int before = d->rows()[1]->cur_time;
    EXPECT_EQ(before, 26);
    // A second: two frames, the stage timer service running on every second one.
    stage->frame(1000);
    stage->frame(1);
    EXPECT_EQ(d->rows()[1]->cur_time, before - 1);

    // The server asks the list to ask again: one more request, the rows replaced.
    const auto old = d->rows()[0];
    bosses->askRespawnAgain();
    ASSERT_TRUE(frames([&] { return callsOf("guaiwusiwang_huoqu").size() == 2 && old->isDisposed(); }));

    // The new rows take their places in the list on a later frame.
    ASSERT_TRUE(frames([&] { return bool(testsupport::reachable(*stage, *d->rows()[2])); }));
    ASSERT_TRUE(testsupport::tap(*stage, *d->rows()[2]));
    EXPECT_EQ(Game::mainPlayer()->m_nDestMap, 102);
    EXPECT_EQ(Game::mainPlayer()->m_nDestX, 20);
    EXPECT_EQ(Game::mainPlayer()->m_nDestY, 12);
    EXPECT_EQ(hud->cur_AutoRoadStr, "findpoint`102`20`12");
    EXPECT_EQ(hud->m_cQuestPanel->isCurTask, 99);

    // The row of a map that leaves the list out (the arena, whose row shows other panels)
    // closes it.
    gamemap::ins()->m_nMapID = 103;
    hud->special_mapUI_Fun(mydb_gamecfg::mydb_getmapui_config_get(103));
    EXPECT_FALSE(weizhibossinfoDialog::instance());
}

// The mine and the activity arena beside the town, flat: the changes look at no tile.
class RespawnListOnTheWay : public BossTreasureEndToEnd {
protected:
    std::vector<assetkit::MapSource> shipped() override {
        std::vector<assetkit::MapSource> maps{sampleTown()};
        for (const char* file : {"2", "3"}) {
            auto m = assetkit::MapWriter::fromSource(rt::readFileText(maptest::sourceDir() + "/assets/maps/" + file + ".txt", 1 << 20));
            m.tileDigits = true;
            maps.push_back(m);
        }
        return maps;
    }
    // The arena's side panels, which show a while after its change.
    void SetUp() override {
        BossTreasureEndToEnd::SetUp();
        testsupport::installActivityMapLayouts(dir, true);
    }
    // Frames until done, for at most `ms` of real time (the servers answer in real time).
    bool within(int ms, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return done();
            frame();
        }
        return true;
    }
    // The server's stage onto the map, and frames until the client stands on it.
    bool stageOn(int map, std::uint32_t file) {
        devserver::StageEntry s;
        s.mapId = map;
        s.fileId = file;
        s.x = 5;
        s.y = 6;
        worldService->sendStage(s);
        return within(10000, [&] { return inGame() && gm->m_nMapID == map && !gamemap::boIsChangeMap; });
    }
};

TEST_F(RespawnListOnTheWay, TheListLeavesWithTheMineAlsoForAMapWhoseRowShowsOtherPanels) {
    enter();
    ui::control::getme()->setVisible(true);
    ASSERT_TRUE(stageOn(102, 2));
    std::shared_ptr<weizhibossinfoDialog> list;
    ASSERT_TRUE(within(5000, [&] { return (list = weizhibossinfoDialog::instance()) && list->rows().size() == 3; }));

    // The arena's row switches the activity panels on, not the list: it goes at this change.
    ASSERT_TRUE(stageOn(103, 3));
    EXPECT_FALSE(weizhibossinfoDialog::instance());
    EXPECT_TRUE(list->isDisposed());
    // Nor is it back when the arena's own panels come, a while after the change.
    ASSERT_TRUE(within(5000, [&] {
        const auto panel = ui::active::active_duobaoinfo::instance();
        return panel && panel->isVisible();
    })) << "the arena's panel shows";
    EXPECT_FALSE(weizhibossinfoDialog::instance());

    ASSERT_TRUE(stageOn(101, 1));
    EXPECT_FALSE(weizhibossinfoDialog::instance());
    EXPECT_EQ(callsOf("guaiwusiwang_huoqu").size(), 1u) << "asked on the mine only";
}

}  // namespace
