// The flame-demon realm and the sanctuary against the test server on the sample world. The realm
// NPC's talk shows the opening; entering takes the player down the five floors, claiming each
// floor's reward once per double tap, and on the last floor a death and revive keeps the floor
// panel while the other windows close, before leaving. The sanctuary NPC's talk slides in the
// exchange window with the server's counts; an exchange changes the points only; in the
// sanctuary the panel counts the server's seconds, and leaving brings the player back to town
// with the panel gone.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "assetkit/MapWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/EventRealmService.h"
#include "devserver/NpcTalkService.h"
#include "devserver/ReviveService.h"
#include "devserver/ScriptService.h"
#include "gamemap.h"
#include "rt/FileUtil.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "support/map/MapViewFixture.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/jialanshengdian/jialanshendianPanel.h"
#include "ui/jialanshengdian/jlsdDialog.h"
#include "ui/reviveDialog.h"
#include "ui/yanmoyu/YanmoYu.h"
#include "ui/yanmoyu/ymyNpc.h"

namespace {

using ui::jialanshengdian::jialanshendianPanel;
using ui::jialanshengdian::jlsdDialog;
using ui::yanmoyu::YanmoYu;
using ui::yanmoyu::ymyNpc;
using Strings = std::vector<std::string>;
using starling::utils::BdfManager;

// The sample world's realm and sanctuary NPCs (assets/creatures/world.txt).
constexpr const char* kRealmNpc = "2147483685";
constexpr const char* kSanctuaryNpc = "2147483686";

class EventRealmsEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        const auto scenario = devserver::parseAutoPlayScenario(world);
        for (int file = 4; file <= 9; ++file)
            extraMaps.push_back(assetkit::MapWriter::fromSource(
                rt::readFileText(maptest::sourceDir() + "/assets/maps/" + std::to_string(file) + ".txt", 1 << 20)));
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        enterWorld(scenario.world, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            for (const auto& a : scenario.answers) scripts->answer(a);
            auto lines = devserver::NpcTalkScenario::parse(world);
            talks = std::make_unique<devserver::NpcTalkService>(game, std::move(lines.talks), std::move(lines.answers));
            devserver::EventRealmScript s;
            s.town = devserver::StageEntry{101, 1, kStartX, kStartY};
            s.countEveryMs = 200;
            realms = std::make_unique<devserver::EventRealmService>(*scripts, s,
                                                                    [this](const devserver::StageEntry& e) { worldService->sendStage(e); });
            devserver::ReviveOptions options;
            options.hero = 1000;
            options.seconds = 3;
            revive = std::make_unique<devserver::ReviveService>(*scripts, options);
            installUiLayers({"ui_base", "ui_control", "ui_npctalk", "ui_active", "ui_sysdialog", "itemicons"});
            for (const char* layout : {"questdialog", "ui_ymynpc", "yanmoyu", "ui_jlsd", "jialanshendianPanel", "revive"})
                testsupport::installKitLayout(dir, layout);
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_npctalk", "ui_active", "ui_sysdialog", "itemicons"});
        testsupport::installKitTexts({"events.json", "npctalk.json", "sysdialog.json", "ui.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        // The talk rows ask level 70 and rebirth 3 (the realm) and level 50 (the sanctuary).
        mp()->set_m_nLevel(80);
        mp()->set_ZSlevel(3);
        ASSERT_TRUE(run([&] { return creature(kRealmNpc) && creature(kSanctuaryNpc); }, 300));
    }
    void TearDown() override {
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{
                 ymyNpc::instance(), YanmoYu::instance(), jlsdDialog::instance(), jialanshendianPanel::instance(), ui::reviveDialog::instance()})
            if (d) d->Close();
        hud.reset();
        revive.reset();
        realms.reset();
        talks.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    Strings calls(const std::string& head) const {
        Strings out;
        for (const auto& r : records("script"))
            if (r.rfind("script " + head, 0) == 0) out.push_back(r.substr(7));
        return out;
    }
    bool onMap(int map) {
        return run([&] { return gm->m_nMapID == map && !gamemap::boIsChangeMap && mp()->m_nMapX > 0; }, 6000);
    }
    // Past the buttons' click delay on the stage clock.
    void pastClickDelay() { settle(YanmoYu::kClickDelayMs / 16 + 8); }
    // A player's tap on a window's button.
    void tap(const std::shared_ptr<component::K3Button>& b) {
        ASSERT_TRUE(b);
        ASSERT_TRUE(testsupport::tap(*stage, *b));
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::NpcTalkService> talks;
    std::unique_ptr<devserver::EventRealmService> realms;
    std::unique_ptr<devserver::ReviveService> revive;
    std::shared_ptr<ui::control> hud;
};

TEST_F(EventRealmsEndToEnd, DownTheFiveFloorsAndOutWithARevivalOnTheLast) {
    settle(40);
    tapOn(creature(kRealmNpc));
    std::shared_ptr<ymyNpc> npc;
    ASSERT_TRUE(run([&] { return (npc = ymyNpc::instance()) && npc->visible() && npc->nComplete && npc->getLabel(8)->text() == "周六   20:00"; },
                    600));
    EXPECT_EQ(npc->getLabel(5)->text(), BdfManager::globalText("yanmoyu_str", 1));
    EXPECT_EQ(npc->getLabel(6)->text(), BdfManager::globalText("yanmoyu_str", 2));
    EXPECT_EQ(calls("YanMoYuSystem_Enter"), Strings{"YanMoYuSystem_Enter(ymyNpc`1,1)"});

    tap(npc->getButton(7));
    ASSERT_TRUE(run([&] { return calls("YanMoYuSystem_Enter").size() == 2; }, 300));
    EXPECT_EQ(calls("YanMoYuSystem_Enter").back(), "YanMoYuSystem_Enter(ymyNpc`2,2)");
    EXPECT_TRUE(npc->visible()) << "the window stays";
    tap(npc->getButton(2));

    // Floor 1: the goal, no second goal, the claim and the reward cell.
    ASSERT_TRUE(onMap(3065));
    std::shared_ptr<YanmoYu> p;
    ASSERT_TRUE(run([&] { return (p = YanmoYu::instance()) && p->visible() && p->nComplete && p->getLabel(7)->text() == "(3/10)"; }, 600));
    EXPECT_EQ(p->getLabel(6)->text(), "goalA");
    EXPECT_FALSE(p->getPanel(21)->visible());
    EXPECT_TRUE(p->getLabel(23)->visible());
    EXPECT_TRUE(p->getPanel(20)->visible());
    EXPECT_EQ(p->getButton(14)->text(), "领取奖励");
    const auto reward = p->getPanel(13);
    ASSERT_GT(reward->numChildren(), 0);
    const auto cell = std::dynamic_pointer_cast<ui::item::itembox>(reward->getChildAt(reward->numChildren() - 1));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->m_nItemId, 5001);
    EXPECT_EQ(cell->m_nCount, 2);
    EXPECT_DOUBLE_EQ(cell->scaleX(), 70.0 / 83);

    // The goals advance as the server counts.
    realms->progress(7);
    ASSERT_TRUE(run([&] { return p->getLabel(7)->text() == "(7/10)"; }, 300));

    // Each floor: one claim for a double tap, then down a floor.
    for (int map = 3065; map < 3069; ++map) {
        SCOPED_TRACE(map);
        pastClickDelay();
        tap(p->getButton(14));
        tap(p->getButton(14));
        ASSERT_TRUE(run([&] { return p->getButton(14)->text() == "进入下层"; }, 300));
        pastClickDelay();
        tap(p->getButton(14));
        ASSERT_TRUE(onMap(map + 1));
        // The map change closes the windows; the next floor's state builds the panel again.
        ASSERT_TRUE(run([&] { return (p = YanmoYu::instance()) && p->visible() && p->nComplete &&
                                     p->getLabel(7)->text() == "(3/10)" && p->getButton(14)->text() == "领取奖励"; },
                        300));
    }
    EXPECT_EQ(calls("YanMoYu_GetJiangli"), Strings(4, "YanMoYu_GetJiangli()"));
    EXPECT_EQ(calls("YanMoYuSystem_chuansong"), Strings(4, "YanMoYuSystem_chuansong()"));

    // The last floor: label 22 in place of the first goal's block; the second goal shows.
    EXPECT_TRUE(p->m_cfinal);
    EXPECT_FALSE(p->getPanel(20)->visible());
    EXPECT_TRUE(p->getLabel(22)->visible());
    EXPECT_TRUE(p->getPanel(21)->visible());
    EXPECT_EQ(p->getLabel(9)->text(), "goalB");
    EXPECT_EQ(p->getButton(14)->text(), "领取奖励");
    pastClickDelay();
    tap(p->getButton(14));
    // Claimed (case 62) the leave caption is the one without the wide space.
    ASSERT_TRUE(run([&] { return p->getButton(14)->text() == "离开"; }, 300));

    // A death and revival there: the floor panel stays, another open window closes.
    npc = ymyNpc::getme();
    npc->setVisible(true);
    ASSERT_TRUE(run([&] { return npc->nComplete; }, 300));
    const auto conns = game.connections();
    ASSERT_FALSE(conns.empty());
    auto conn = conns.front();
    revive->kill(conn);
    std::shared_ptr<ui::reviveDialog> w;
    ASSERT_TRUE(run([&] { return (w = ui::reviveDialog::instance()) && w->visible(); }, 2000));
    EXPECT_TRUE(run([&] { return !ymyNpc::instance() || !ymyNpc::instance()->visible(); }, 300));
    EXPECT_EQ(YanmoYu::instance(), p);
    EXPECT_TRUE(p->visible());
    // Revived in place.
    tap(w->getButton(5));
    ASSERT_TRUE(run([&] { return !ui::reviveDialog::instance() && !mp()->isDead(); }, 2000));
    ASSERT_EQ(YanmoYu::instance(), p);
    EXPECT_FALSE(p->isDisposed());
    EXPECT_TRUE(p->visible());
    EXPECT_EQ(gm->m_nMapID, 3069);

    pastClickDelay();
    tap(p->getButton(14));
    ASSERT_TRUE(onMap(101));
    EXPECT_EQ(calls("YanMoYuleave"), Strings{"YanMoYuleave()"});
    EXPECT_EQ(realms->records().back(), "leave");
}

TEST_F(EventRealmsEndToEnd, TheSanctuarysExchangeWindowAndItsCountDownPanel) {
    settle(40);
    tapOn(creature(kSanctuaryNpc));
    std::shared_ptr<jlsdDialog> d;
    ASSERT_TRUE(run([&] { return (d = jlsdDialog::instance()) && d->visible() && d->nComplete && d->x() == 0; }, 600));
    ASSERT_TRUE(run([&] { return !d->getLabel(8)->text().empty(); }, 300));
    EXPECT_EQ(calls("JiaLanshengdian_Duihuan"), Strings{"JiaLanshengdian_Duihuan(jlsdDialog`4,0)"});
    // "4+120+0+3+0+80+50+0+1": labels 8, 14, 15, 4 and 6 from f1, f6, f5, f3 and f8.
    const auto text = [](int id, const char* v) { return starling::utils::sprintf(BdfManager::globalText("jlsd_str", id), rt::Value(v)); };
    EXPECT_EQ(d->getLabel(8)->text(), text(5, "120"));
    EXPECT_EQ(d->getLabel(14)->text(), text(6, "50"));
    EXPECT_EQ(d->getLabel(15)->text(), text(6, "80"));
    EXPECT_EQ(d->getLabel(4)->text(), BdfManager::globalText("jlsd_str", 7) + "x3");
    EXPECT_EQ(d->getLabel(6)->text(), BdfManager::globalText("jlsd_str", 8) + "x1");

    // An exchange: reply 1 changes the points only.
    tap(d->getButton(12));
    ASSERT_TRUE(run([&] { return d->getLabel(8)->text() == text(5, "100"); }, 300));
    EXPECT_EQ(calls("JiaLanshengdian_Duihuan").back(), "JiaLanshengdian_Duihuan(jlsdDialog`1,1)");
    EXPECT_EQ(d->getLabel(14)->text(), text(6, "50"));
    EXPECT_EQ(d->getLabel(4)->text(), BdfManager::globalText("jlsd_str", 7) + "x3");
    tap(d->getButton(13));  // its close button

    // In the sanctuary: the panel counts the server's seconds and writes the window's points.
    realms->enterSanctuary();
    ASSERT_TRUE(onMap(3070));
    std::shared_ptr<jialanshendianPanel> p;
    // The server counts in its seconds, the panel between its replies on the stage clock.
    ASSERT_TRUE(run([&] { return (p = jialanshendianPanel::instance()) && p->visible() && p->nComplete && p->getLabel(11) &&
                                 p->timerem > 590 && p->timerem <= 600 && !p->getLabel(11)->text().empty(); },
                    600));
    const std::string clock = p->getLabel(11)->text();
    EXPECT_TRUE(clock == "10:00" || clock.rfind("09:", 0) == 0) << clock;
    EXPECT_EQ(jlsdDialog::getme()->getLabel(8)->text(), "120");

    tap(p->getButton(9));
    ASSERT_TRUE(onMap(101));
    EXPECT_EQ(calls("JiaLanshengdian_Leave"), Strings{"JiaLanshengdian_Leave()"});
    EXPECT_TRUE(run([&] { return !jialanshendianPanel::instance(); }, 300));
}

}  // namespace
