// The activity arena against the test server: its stage opens the three side panels a second
// after the map change, the carnival asks for its time, the main screen's replies style the
// treasure-snatch panel and count the contest down, the server keeps the rank window up to date;
// the contest's back button sends the travel call and the player is back in town with every
// panel and the rank window gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "devserver/ActivityMapService.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/ScriptService.h"
#include "gamemap.h"
#include "rt/FileUtil.h"
#include "support/ActivityMapLayouts.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/map/MapViewFixture.h"
#include "support/starling/Tap.h"
#include "ui/active/ActRankInfoCell.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/active/active_duobaoinfo.h"
#include "ui/active/active_jianianhuainfo.h"
#include "ui/active/active_zhengfenginfo.h"
#include "ui/control.h"

namespace {

using ui::active::active_duobaoinfo;
using ui::active::active_jianianhuainfo;
using ui::active::active_zhengfenginfo;
using ui::active::ActRankInfoCell;
using ui::active::ActRankInfoDialog;

class ActivityMapsEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        const auto scenario = devserver::parseAutoPlayScenario(world);
        extraMaps.push_back(maptest::kitMap(3, 30, 24));
        enterWorld(scenario.world, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            for (const auto& a : scenario.answers) scripts->answer(a);
            devserver::ActivityMapScript a;
            a.arena = devserver::StageEntry{103, 3, 12, 10};
            a.town = devserver::StageEntry{101, 1, kStartX, kStartY};
            arena = std::make_unique<devserver::ActivityMapService>(
                *scripts, a, [this](const devserver::StageEntry& e) { worldService->sendStage(e); });
            installUiLayers({"ui_base", "ui_control", "ui_active"});
            testsupport::installActivityMapLayouts(dir);
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_active"});
        testsupport::installKitTexts({"actmaps.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
    }
    void TearDown() override {
        if (hud) hud->closeActiveWicket();
        hud.reset();
        arena.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    std::vector<std::string> calls(const std::string& head) const {
        std::vector<std::string> out;
        for (const auto& r : records("script"))
            if (r.rfind("script " + head, 0) == 0) out.push_back(r.substr(7));
        return out;
    }
    bool onMap(int map) {
        return run([&] { return gm->m_nMapID == map && !gamemap::boIsChangeMap && mp()->m_nMapX > 0; }, 6000);
    }
    static std::vector<std::string> rankRows() {
        std::vector<std::string> out;
        const auto list = ActRankInfoDialog::getme()->getListBox(15);
        for (int i = 0; i < list->comCount(); ++i)
            if (const auto c = std::dynamic_pointer_cast<ActRankInfoCell>(list->getcom(i)))
                out.push_back(c->m_cName->text() + " " + c->m_cScore->text());
        return out;
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::ActivityMapService> arena;
    std::shared_ptr<ui::control> hud;
};

TEST_F(ActivityMapsEndToEnd, TheArenasPanelsFeedsAndTheWayBackToTown) {
    arena->enter();
    ASSERT_TRUE(onMap(103));
    std::shared_ptr<active_zhengfenginfo> contest;
    ASSERT_TRUE(run([&] { return (contest = active_zhengfenginfo::instance()) && contest->visible(); }, 600));
    ASSERT_TRUE(active_duobaoinfo::instance());
    ASSERT_TRUE(active_jianianhuainfo::instance());

    // The carnival's time.
    ASSERT_TRUE(run([&] { return active_jianianhuainfo::getme()->getLabel(14)->text() == "30分钟"; }, 600))
        << active_jianianhuainfo::getme()->getLabel(14)->text();
    EXPECT_EQ(calls("yuanbaojianianhua_time"), std::vector<std::string>{"yuanbaojianianhua_time(active_jianianhuainfo`1)"});
    // The treasure-snatch style came before its panel.
    EXPECT_EQ(active_duobaoinfo::getme()->getPanel(15)->getImageURL(), "tarinfo_type2_str");
    EXPECT_EQ(hud->DuoBao_info, -1);
    // The contest's figure: the seconds left of 125 (a reply before the panel showed is lost, the
    // next comes 10 s later), style 2 and the count, counted down a second later.
    ASSERT_TRUE(run([&] { return contest->getLabel(24)->text() == "12"; }, 6000));
    const int left = contest->timerem;
    EXPECT_EQ((125 - left) % 10, 0) << left;
    // The label shows the count-down's own figure and steps down with the clock (a slow frame may
    // step it by more than a second).
    const auto shown = [&] { return contest->getLabel(7)->text(); };
    contest->Update();
    const int64_t before = contest->countdown.left();
    EXPECT_LE(before, left);
    EXPECT_EQ(shown(), active_zhengfenginfo::timeText(static_cast<int>(before)));
    EXPECT_TRUE(contest->getLabel(23)->visible());
    EXPECT_FALSE(contest->getLabel(20)->visible());
    ASSERT_TRUE(run([&] { return shown() != active_zhengfenginfo::timeText(static_cast<int>(before)); }, 3000)) << shown();
    const int64_t after = contest->countdown.left();
    bool counted = false;
    for (int64_t s = after; s < before && !counted; ++s) counted = shown() == active_zhengfenginfo::timeText(static_cast<int>(s));
    EXPECT_TRUE(counted) << shown() << " counted from " << before << " to " << after;
    // The rank window: the own values and two rows.
    ASSERT_TRUE(run([&] { return ActRankInfoDialog::instance() && ActRankInfoDialog::getme()->visible(); }, 600));
    EXPECT_EQ(ActRankInfoDialog::getme()->getLabel(12)->text(), "3");
    EXPECT_EQ(ActRankInfoDialog::getme()->getLabel(14)->text(), "2500");
    EXPECT_EQ(rankRows(), (std::vector<std::string>{"A 100", "B 90"}));

    // The contest's back button lies under the carnival's panel, shown after it: the player folds
    // the carnival away by its button beside the rank window. Then the travel call with the
    // contest's target, the panel closed.
    const auto carnival = active_jianianhuainfo::getme();
    ASSERT_TRUE(testsupport::tap(*stage, *carnival->getButton(active_jianianhuainfo::kLook.foldButton)));
    ASSERT_TRUE(run([&] { return carnival->getPanel(1)->x() == ui::active::activitymap::kFoldedX; }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *contest->getButton(4)));
    EXPECT_TRUE(contest->closed());
    ASSERT_TRUE(run([&] { return !calls("xfxmove").empty(); }, 600));
    const auto travel = calls("xfxmove").front();
    EXPECT_EQ(travel.substr(travel.find(',') + 1), "101~40~30~)") << travel;
    contest.reset();
    ASSERT_TRUE(onMap(101));
    ASSERT_TRUE(run([&] { return !ActRankInfoDialog::instance(); }, 300));
    settle(120);  // past the second a re-applied row would show a panel after
    EXPECT_FALSE(active_duobaoinfo::instance());
    EXPECT_FALSE(active_zhengfenginfo::instance());
    EXPECT_FALSE(active_jianianhuainfo::instance());
    EXPECT_FALSE(ActRankInfoDialog::instance()) << "the feeds stopped";
    const auto r = arena->records();
    EXPECT_NE(std::find(r.begin(), r.end(), "leave"), r.end());
}

}  // namespace
