// The sky tower against the test server: a tap on the tower NPC slides its window in, the status
// and the pending reward come from the server, entering takes the player to the tower map where the
// panel counts the run down in place of the quest tracker; the floor NPC leads up a floor, the run
// ends with the panel's button, the reward window offers its choices, and taking one brings the
// player back to town with both windows gone.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/NpcTalkService.h"
#include "devserver/ScriptService.h"
#include "devserver/TowerService.h"
#include "gamemap.h"
#include "rt/FileUtil.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "support/map/MapViewFixture.h"
#include "ui/control.h"
#include "ui/tongtiantar/TongGetDialog.h"
#include "ui/tongtiantar/tongtianTarDialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"

namespace {

using ui::tongtiantar::TongGetDialog;
using ui::tongtiantar::tongtianinfoDailog;
using ui::tongtiantar::tongtianTarDialog;

constexpr std::uint32_t kTowerNpc = 2147483670u;  // the sample world's, on (49, 44)
constexpr std::uint32_t kFloorNpc = 2147483661u;
constexpr int kTowerFile = 72;

class SkyTowerEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        const auto scenario = devserver::parseAutoPlayScenario(world);
        auto tower = maptest::kitMap(kTowerFile, 30, 30);
        tower.mapId = 1311;
        extraMaps.push_back(tower);
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        enterWorld(scenario.world, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            // The tower's calls are the tower service's.
            for (const auto& a : scenario.answers)
                if (a.function.rfind("wujingchiyan_", 0) != 0) scripts->answer(a);
            // The function row 157 ("tongtianta") of the kit's NPC table, in town and on the floor.
            talks = std::make_unique<devserver::NpcTalkService>(
                game, std::vector<devserver::NpcTalkLine>{{kTowerNpc, "<npc npcname='通天塔使者' text='通天塔' id='157'/>"}});
            devserver::TowerScript t;
            t.tower = devserver::StageEntry{1311, kTowerFile, 10, 10};
            t.town = devserver::StageEntry{101, 1, kStartX, kStartY};
            t.floorNpc = kFloorNpc;
            t.floorTalk = "<npc npcname='守卫' text='' id='157'/>";
            towers = std::make_unique<devserver::TowerService>(
                *scripts, t, [this](const devserver::StageEntry& e) { worldService->sendStage(e); }, talks.get());
            installUiLayers({"ui_base", "ui_control", "ui_npctalk", "ui_tongtiantar"});
            for (const char* layout : {"questdialog", "tartongtianDialog", "ui_tontiantainfo", "tongGetDialog"})
                testsupport::installKitLayout(dir, layout);
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_npctalk", "ui_tongtiantar"});
        testsupport::installKitTexts({"tower.json", "npctalk.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        mp()->set_m_nLevel(50);
        ASSERT_TRUE(run([&] { return creature("2147483670") != nullptr; }, 300));
    }
    void TearDown() override {
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{
                 tongtianTarDialog::instance(), tongtianinfoDailog::instance(), TongGetDialog::instance()})
            if (d) d->Close();
        hud.reset();
        towers.reset();
        talks.reset();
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
    std::shared_ptr<tongtianTarDialog> talkTo(const char* id) {
        settle(40);  // past the NPC's tap throttle
        tapOn(creature(id));
        std::shared_ptr<tongtianTarDialog> d;
        if (!run([&] { return (d = tongtianTarDialog::instance()) && d->nComplete && d->visible(); }, 600)) {
            ADD_FAILURE() << "not in time: " << id;
            return nullptr;
        }
        return d;
    }
    bool onMap(int map) {
        return run([&] { return gm->m_nMapID == map && !gamemap::boIsChangeMap && mp()->m_nMapX > 0; }, 6000);
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::NpcTalkService> talks;
    std::unique_ptr<devserver::TowerService> towers;
    std::shared_ptr<ui::control> hud;
};

TEST_F(SkyTowerEndToEnd, FromTheTownNpcUpAFloorToTheRewardAndBackToTown) {
    auto d = talkTo("2147483670");
    ASSERT_TRUE(d);
    EXPECT_LT(d->x(), 0) << "sliding in";
    ASSERT_TRUE(d->npcCell());
    EXPECT_EQ(d->npcCell()->x, 49) << "anchored at the tower NPC";
    EXPECT_EQ(d->npcCell()->y, 44);
    ASSERT_TRUE(run([&] { return d->getLabel(7)->text() == "2"; }, 300)) << d->getLabel(7)->text();
    EXPECT_EQ(calls("wujingchiyan_xiaoxi"), std::vector<std::string>{"wujingchiyan_xiaoxi(tongtianTarDialog`2)"});
    EXPECT_TRUE(d->getButton(21)->visible());
    EXPECT_TRUE(run([&] { return d->x() == 0; }, 300)) << "slid in";

    // The claim by a double tap: the server's reply 3 asks for the status again, which has
    // nothing pending now; that request follows whatever the taps sent.
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *d->getButton(21))); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(21)));
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *d->getButton(21))); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(21)));
    ASSERT_TRUE(run([&] { return !d->getButton(21)->visible(); }, 300));
    EXPECT_EQ(calls("wujingchiyan_jianglilingqu"), std::vector<std::string>{"wujingchiyan_jianglilingqu(1,tongtianTarDialog`3)"});
    EXPECT_EQ(calls("wujingchiyan_xiaoxi").size(), 2u);

    // Entering: the window slides out and closes, the tower map comes with the panel.
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *d->getButton(6))); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(6)));
    EXPECT_TRUE(d->isclosing);
    ASSERT_TRUE(run([&] { return !tongtianTarDialog::instance(); }, 100));
    d.reset();
    ASSERT_TRUE(onMap(1311));
    std::shared_ptr<tongtianinfoDailog> p;
    ASSERT_TRUE(run([&] { return (p = tongtianinfoDailog::instance()) && p->visible(); }, 600));
    EXPECT_FALSE(hud->getPanel(ui::control::kTaskPanel)->visible()) << "the tracker gives way";
    EXPECT_EQ(p->getLabel(29)->text(), "通天塔第1层");
    ASSERT_TRUE(run([&] { return p->getLabel(12)->text() == "09:59"; }, 300)) << p->getLabel(12)->text();
    EXPECT_EQ(p->getLabel(28)->text(), "20");

    // The floor cleared; the floor NPC's window leads up.
    towers->clearFloor();
    ASSERT_TRUE(run([&] { return p->getPanel(15)->visible(); }, 300));
    play("appear full id=2147483661 x=11 y=10 type=2 typeid=901 name=守卫 level=40 dress=5");
    ASSERT_TRUE(run([&] { return creature("2147483661") != nullptr; }, 300));
    d = talkTo("2147483661");
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->getLabel(15)->text() == "第1层守卫"; }, 300));
    EXPECT_TRUE(d->getButton(13)->visible());
    EXPECT_EQ(d->npcCell()->x, mp()->m_nNewMapX()) << "no tower NPC here: the player's cell";
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *d->getButton(13))); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(13)));
    ASSERT_TRUE(run([&] { return p->getLabel(29)->text() == "通天塔第2层"; }, 300));
    ASSERT_TRUE(run([&] { return hud->getMapName() == "通天塔2层"; }, 300)) << hud->getMapName();
    EXPECT_EQ(calls("wujingchiyan_jinruxiayiceng").size(), 1u);
    EXPECT_EQ(calls("wujingchiyan_npc"), std::vector<std::string>{"wujingchiyan_npc(control`14)"});

    // The run ended on floor 2, not cleared: one floor, the close button, the six choices.
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *p->getButton(13))); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *p->getButton(13)));
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *p->getButton(13))); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *p->getButton(13)));
    std::shared_ptr<TongGetDialog> w;
    ASSERT_TRUE(run([&] { return (w = TongGetDialog::instance()) && w->nComplete && w->visible(); }, 600));
    EXPECT_EQ(calls("wujingchiyan_huoqujiangli"), std::vector<std::string>{"wujingchiyan_huoqujiangli(tongtianinfoDailog`1)"});
    EXPECT_EQ(w->getLabel(27)->text(), "恭喜通过1层，本次挑战共获得经验1000");
    EXPECT_EQ(w->getLabel(26)->text(), "八倍领取8000经验");
    EXPECT_TRUE(w->getCloseBtn() && w->getCloseBtn()->visible());

    // Choice 3 by a double tap, the server's reply, the leave call (after whatever the taps sent)
    // and the town.
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(16)));
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(16)));
    ASSERT_TRUE(run([&] { return !tongtianinfoDailog::instance() && !TongGetDialog::instance(); }, 600));
    ASSERT_TRUE(run([&] { return !towers->records().empty() && towers->records().back() == "leave"; }, 300));
    EXPECT_EQ(calls("wujingchiyan_jianglilingqu"), (std::vector<std::string>{"wujingchiyan_jianglilingqu(1,tongtianTarDialog`3)",
                                                                             "wujingchiyan_jianglilingqu(3,tongtianinfoDailog`2)"}));
    ASSERT_TRUE(onMap(101));
    EXPECT_TRUE(hud->getPanel(ui::control::kTaskPanel)->visible()) << "the tracker is back";
}

}  // namespace
