// The sea realm against the test server: the realm NPC's talk opens the entry window behind the
// cover and asks for the award records, the first enter button takes the player to the realm map
// where the panel shows the progress, the count-down and the claimable reward; the claim marks
// it claimed, and leaving after the question brings the player back to town with the panel gone.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/NpcTalkService.h"
#include "devserver/ScriptService.h"
#include "devserver/SeaRealmService.h"
#include "gamemap.h"
#include "rt/FileUtil.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/map/MapViewFixture.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/seafantasy/CanghaiDialog.h"
#include "ui/seafantasy/SeafantasyDialog.h"

namespace {

using ui::seafantasy::CanghaiDialog;
using ui::seafantasy::SeafantasyDialog;

constexpr std::uint32_t kNpc = 2147483670u;  // the sample world's NPC on (49, 44), given the realm's talk
constexpr int kRealmFile = 72;

class SeaRealmEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        const auto scenario = devserver::parseAutoPlayScenario(world);
        auto realm = maptest::kitMap(kRealmFile, 30, 30);
        realm.mapId = 201;
        extraMaps.push_back(realm);
        enterWorld(scenario.world, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            for (const auto& a : scenario.answers)
                if (a.function.rfind("CangHaiHuanJing", 0) != 0) scripts->answer(a);
            // The talk row 716 ("canghai_1") of the kit's NPC talk table.
            talks = std::make_unique<devserver::NpcTalkService>(
                game, std::vector<devserver::NpcTalkLine>{{kNpc, "<npc npcname='沧海使者' text='沧海幻境' id='716'/>"}});
            devserver::SeaRealmScript s;
            s.town = devserver::StageEntry{101, 1, kStartX, kStartY};
            s.fileId = kRealmFile;
            s.x = 10;
            s.y = 10;
            sea = std::make_unique<devserver::SeaRealmService>(*scripts, s,
                                                               [this](const devserver::StageEntry& e) { worldService->sendStage(e); });
            installUiLayers({"ui_base", "ui_control", "ui_npctalk", "ui_seafantasy", "itemicons"});
            for (const char* layout : {"questdialog", "seafantasy", "canghaishop", "canghaihuanjing"}) testsupport::installKitLayout(dir, layout);
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_npctalk", "ui_seafantasy", "itemicons"});
        testsupport::installKitTexts({"searealm.json", "npctalk.json", "ui.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        mp()->set_m_nLevel(80);
        mp()->set_ZSlevel(2);  // the talk row asks level 70 and rebirth 2
        ASSERT_TRUE(run([&] { return creature("2147483670") != nullptr; }, 300));
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{SeafantasyDialog::instance(), CanghaiDialog::instance()})
            if (d) d->Close();
        hud.reset();
        sea.reset();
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
    bool onMap(int map) {
        return run([&] { return gm->m_nMapID == map && !gamemap::boIsChangeMap && mp()->m_nMapX > 0; }, 6000);
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::NpcTalkService> talks;
    std::unique_ptr<devserver::SeaRealmService> sea;
    std::shared_ptr<ui::control> hud;
};

TEST_F(SeaRealmEndToEnd, FromTheNpcIntoTheRealmAndBackToTown) {
    settle(40);
    tapNpc(creature("2147483670"));
    std::shared_ptr<SeafantasyDialog> d;
    ASSERT_TRUE(run([&] { return (d = SeafantasyDialog::instance()) && d->visible(); }, 600));
    EXPECT_TRUE(ui::control::showBGPanel) << "behind the cover";
    ASSERT_TRUE(run([&] { return d->getListBox(SeafantasyDialog::kRecordList) &&
                                 d->getListBox(SeafantasyDialog::kRecordList)->comCount() == 2; }, 600));
    EXPECT_EQ(calls("CangHaiHuanJingEnter"), std::vector<std::string>{"CangHaiHuanJingEnter(SeafantasyDialog`7,0)"});
    EXPECT_EQ(d->getListBox(SeafantasyDialog::kStageList)->comCount(), 3);

    // The first stage: the realm map with the panel and its open data.
    d->getButton(4)->onClick();
    ASSERT_TRUE(run([&] { return calls("CangHaiHuanJingEnter").size() == 2; }, 300));
    EXPECT_EQ(calls("CangHaiHuanJingEnter").back(), "CangHaiHuanJingEnter(SeafantasyDialog`1,1)");
    d->onClose();
    d.reset();
    ASSERT_TRUE(onMap(201));
    std::shared_ptr<CanghaiDialog> p;
    ASSERT_TRUE(run([&] { return (p = CanghaiDialog::instance()) && p->visible() && p->getLabel(8) && p->getLabel(8)->text() == "(3/10)"; },
                    600));
    EXPECT_EQ(p->m_iType, CanghaiDialog::TYPE_CANGHAI);
    EXPECT_TRUE(p->getButton(23)->visible()) << "claimable";
    ASSERT_TRUE(p->m_cItem);
    EXPECT_EQ(p->m_cItem->m_nItemId, 12);
    ASSERT_TRUE(run([&] { return p->getLabel(10)->text() == "00:29:59" || p->getLabel(10)->text() == "00:30:00"; }, 300))
        << p->getLabel(10)->text();

    // Claimed: the mark and the "over" text.
    p->getButton(23)->onClick();
    ASSERT_TRUE(run([&] { return p->getPanel(22)->visible(); }, 300));
    EXPECT_EQ(sea->records().back(), "claim");
    EXPECT_EQ(p->getLabel(28)->text(), "本层奖励已领取，可以离开幻境。");

    // Leaving after the question: back in town, the panel gone.
    p->getButton(20)->onClick();
    ASSERT_TRUE(ui::alertdialogmanager::current());
    ui::alertdialogmanager::pressButton(1);
    p.reset();
    ASSERT_TRUE(onMap(101));
    EXPECT_TRUE(run([&] { return !CanghaiDialog::instance(); }, 600));
    EXPECT_EQ(sea->records().back(), "leave");
}

}  // namespace
