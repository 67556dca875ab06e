// The sea realm against the test server on the sample world: the realm NPC's talk opens the entry
// window behind the cover and asks for the award records (a record's item opens its detail panel,
// the shop beside the window buys), the first enter button takes the player to the realm map
// where the panel shows the progress, the count-down and the claimable reward; the claim marks
// it claimed, the bag button asks for the portable shop, and leaving after the question brings
// the player back to town with the panel gone. The dungeon map shows its own group and leaves by
// its own call.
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
#include "devserver/AutoPlayScenario.h"
#include "devserver/NpcTalkService.h"
#include "devserver/ScriptService.h"
#include "devserver/SeaRealmService.h"
#include "Kelb_Main.h"
#include "gamemap.h"
#include "questMsg/npcdialog.h"
#include "rt/FileUtil.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "support/map/MapViewFixture.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/seafantasy/CanghaiDialog.h"
#include "ui/seafantasy/CanghaiShopDialog.h"
#include "ui/seafantasy/SeafantasyDialog.h"
#include "ui/seafantasy/fantasyShow.h"
#include "ui/seafantasy/seafantasycell.h"
#include "ui/tipmsg/tipmsgStaticClass.h"

namespace {

using ui::seafantasy::CanghaiDialog;
using ui::seafantasy::CanghaiShopDialog;
using ui::seafantasy::SeafantasyDialog;

constexpr const char* kNpc = "2147483680";  // the sample world's realm NPC on (54, 38)
constexpr int kRealmFile = 72;

class SeaRealmEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        const auto scenario = devserver::parseAutoPlayScenario(world);
        auto realm = maptest::kitMap(kRealmFile, 30, 30);
        realm.mapId = 201;
        extraMaps.push_back(realm);
        realm.mapId = 203;
        extraMaps.push_back(realm);
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        enterWorld(scenario.world, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            for (const auto& a : scenario.answers)
                if (a.function.rfind("CangHaiHuanJing", 0) != 0) scripts->answer(a);
            auto lines = devserver::NpcTalkScenario::parse(world);
            talks = std::make_unique<devserver::NpcTalkService>(game, std::move(lines.talks), std::move(lines.answers));
            devserver::SeaRealmScript s;
            s.town = devserver::StageEntry{101, 1, kStartX, kStartY};
            s.fileId = kRealmFile;
            s.x = 10;
            s.y = 10;
            sea = std::make_unique<devserver::SeaRealmService>(*scripts, s,
                                                               [this](const devserver::StageEntry& e) { worldService->sendStage(e); });
            installUiLayers({"ui_base", "ui_control", "ui_npctalk", "ui_seafantasy", "itemicons", "ui_itemshowpanel", "ui_bag", "ui_alert"});
            for (const char* layout : {"questdialog", "seafantasy", "canghaishop", "canghaihuanjing", "itemshowpanel", "ui_lianti"})
                testsupport::installKitLayout(dir, layout);
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_npctalk", "ui_seafantasy", "itemicons", "ui_itemshowpanel", "ui_bag"});
        testsupport::installKitTexts({"searealm.json", "npctalk.json", "ui.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        mp()->set_m_nLevel(12);  // the sample world's hero
        ASSERT_TRUE(run([&] { return creature(kNpc) != nullptr; }, 300));
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{SeafantasyDialog::instance(), CanghaiShopDialog::instance(),
                                                                              CanghaiDialog::instance()})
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
    // The entry window from the realm NPC's talk, its records and stages shown.
    std::shared_ptr<SeafantasyDialog> talkToTheNpc() {
        settle(40);
        // The NPC stands east of the town's wall: the hero walks round it to the cell beside it.
        if (!gm->findAPath(gm->m_nMapID, gm->m_nMapID, 53, 39, false, false)) {
            ADD_FAILURE() << "no way to the NPC";
            return nullptr;
        }
        if (!run([&] { return mp()->m_nMapX == 53 && mp()->m_nMapY == 39 && !mp()->m_boLock; }, 6000)) {
            ADD_FAILURE() << "not beside the NPC; the hero stands on " << mp()->m_nMapX << "," << mp()->m_nMapY;
            return nullptr;
        }
        tapOn(creature(kNpc));
        std::shared_ptr<SeafantasyDialog> d;
        if (!run([&] { return (d = SeafantasyDialog::instance()) && d->visible(); }, 600)) {
            const auto n = questMsg::npcdialog::instance();
            ADD_FAILURE() << "no entry window; the talk window shows " << (n ? n->m_curNpcDlgName : "nothing");
            return nullptr;
        }
        if (!run([&] { return d->getListBox(SeafantasyDialog::kRecordList) &&
                              d->getListBox(SeafantasyDialog::kRecordList)->comCount() == 2; }, 600))
            return nullptr;
        return d;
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
    const auto d0 = talkToTheNpc();
    ASSERT_TRUE(d0);
    auto d = d0;
    EXPECT_TRUE(ui::control::showBGPanel) << "behind the cover";
    EXPECT_EQ(calls("CangHaiHuanJingEnter"), std::vector<std::string>{"CangHaiHuanJingEnter(SeafantasyDialog`7,0)"});
    EXPECT_EQ(d->getListBox(SeafantasyDialog::kStageList)->comCount(), 3);

    // The first record: the marked-up name as plain text, its item's detail panel without buttons.
    const auto first = std::dynamic_pointer_cast<ui::seafantasy::fantasyShow>(d->getListBox(SeafantasyDialog::kRecordList)->getAllChild().at(0));
    ASSERT_TRUE(first);
    EXPECT_NE(first->m_cLable->text().find("&lt;b&gt;&lt;u&gt;X"), std::string::npos) << first->m_cLable->text();
    ASSERT_TRUE(within([&] { return first->m_cItemName->stage() != nullptr; })) << "the record laid out in its list";
    ASSERT_TRUE(testsupport::tap(*stage, *first->m_cItemName));
    const auto detail = ui::item::itemshowpanel::instance();
    ASSERT_TRUE(detail && detail->visible());
    ASSERT_TRUE(detail->getItem());
    EXPECT_EQ(detail->getItem()->dwBaseID, 12);
    EXPECT_FALSE(detail->m_isshowbuttons);
    detail->setVisible(false);

    // The shop beside the window; a purchase reaches the server.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(SeafantasyDialog::kShopButton)));
    std::shared_ptr<CanghaiShopDialog> shop;
    ASSERT_TRUE(run([&] { return (shop = CanghaiShopDialog::instance()) && shop->nComplete && shop->visible() &&
                                 shop->getListBox(CanghaiShopDialog::kList)->comCount() > 0; }, 300));
    EXPECT_EQ(shop->x(), int(d->x() + SeafantasyDialog::kShopOffsetX));
    const auto row = std::dynamic_pointer_cast<ui::seafantasy::seafantasycell>(shop->getListBox(CanghaiShopDialog::kList)->getAllChild().at(0));
    ASSERT_TRUE(row);
    ASSERT_TRUE(within([&] { return row->stage() != nullptr; })) << "the row laid out in its list";
    ASSERT_TRUE(testsupport::tap(*stage, *row->getButton(7)));
    ASSERT_TRUE(run([&] { return !sea->records().empty() && sea->records().back() == "buy " + row->itemId; }, 300));
    shop.reset();

    // The first stage, then a second press within the delay: the notice, nothing sent.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(4)));
    ui::tipmsg::tipmsgStaticClass::m_nLastStr.clear();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(10)));
    EXPECT_EQ(ui::tipmsg::tipmsgStaticClass::m_nLastStr, starling::utils::BdfManager::globalText("system", 240));
    ASSERT_TRUE(run([&] { return calls("CangHaiHuanJingEnter").size() >= 2; }, 300));
    settle(20);
    EXPECT_EQ(calls("CangHaiHuanJingEnter"),
              (std::vector<std::string>{"CangHaiHuanJingEnter(SeafantasyDialog`7,0)", "CangHaiHuanJingEnter(SeafantasyDialog`1,1)"}));
    // The stage change closes the window.
    d.reset();
    ASSERT_TRUE(within([] { return !SeafantasyDialog::instance(); }));
    EXPECT_FALSE(CanghaiShopDialog::instance()) << "the shop went with the window";
    ASSERT_TRUE(onMap(201));
    std::shared_ptr<CanghaiDialog> p;
    ASSERT_TRUE(run([&] { return (p = CanghaiDialog::instance()) && p->visible() && p->getLabel(8) && p->getLabel(8)->text() == "(3/10)"; },
                    600));
    EXPECT_EQ(p->m_iType, CanghaiDialog::TYPE_CANGHAI);
    EXPECT_TRUE(p->getComponent(30)->visible() && !p->getComponent(31)->visible()) << "the realm group";
    EXPECT_TRUE(p->getButton(23)->visible()) << "claimable";
    ASSERT_TRUE(p->m_cItem);
    EXPECT_EQ(p->m_cItem->m_nItemId, 12);
    ASSERT_TRUE(run([&] { return p->getLabel(10)->text() == "00:29:59" || p->getLabel(10)->text() == "00:30:00"; }, 300))
        << p->getLabel(10)->text();

    // Claimed by a double tap: the mark and the "over" text.
    ASSERT_TRUE(testsupport::tap(*stage, *p->getButton(23)));
    ASSERT_TRUE(testsupport::tap(*stage, *p->getButton(23)));
    ASSERT_TRUE(run([&] { return p->getPanel(22)->visible(); }, 300));
    EXPECT_EQ(p->getLabel(28)->text(), "本层奖励已领取，可以离开幻境。");

    // The bag in the middle of the stage, and its portable shop asked for.
    ASSERT_TRUE(testsupport::tap(*stage, *p->getButton(19)));
    const auto bag = ui::bag::instance();
    ASSERT_TRUE(bag && bag->visible());
    EXPECT_EQ(bag->x(), int(Kelb_Main::StageWidth * 0.5 - bag->getAllwidth() * 0.5));
    ASSERT_TRUE(run([&] { return !calls("SuiShengShangDian").empty(); }, 300));
    EXPECT_EQ(calls("SuiShengShangDian").back(), "SuiShengShangDian()");
    bag->setVisible(false);
    // Read after the shop's call: the double tap sent one claim.
    EXPECT_EQ(std::ranges::count(sea->records(), std::string("claim")), 1);

    // Leaving after the question: back in town, the panel gone.
    ASSERT_TRUE(testsupport::tap(*stage, *p->getButton(20)));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    ASSERT_TRUE(tapAlert(1));
    p.reset();
    ASSERT_TRUE(onMap(101));
    EXPECT_TRUE(run([&] { return !CanghaiDialog::instance(); }, 600));
    EXPECT_EQ(sea->records().back(), "leave");
}

TEST_F(SeaRealmEndToEnd, TheDungeonMapShowsItsGroupAndLeavesByItsOwnCall) {
    auto d = talkToTheNpc();
    ASSERT_TRUE(d);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(8)));  // the fourth stage: the dungeon map
    ASSERT_TRUE(run([&] { return calls("CangHaiHuanJingEnter").size() == 2; }, 300));
    EXPECT_EQ(calls("CangHaiHuanJingEnter").back(), "CangHaiHuanJingEnter(SeafantasyDialog`4,4)");
    ASSERT_TRUE(testsupport::tap(*stage, *d->getCloseBtn()));
    d.reset();
    ASSERT_TRUE(onMap(203));
    std::shared_ptr<CanghaiDialog> p;
    ASSERT_TRUE(run([&] { return (p = CanghaiDialog::instance()) && p->visible() && p->getLabel(8) && p->getLabel(8)->text() == "(3/10)"; },
                    600));
    EXPECT_EQ(p->m_iType, CanghaiDialog::TYPE_FB);
    EXPECT_TRUE(p->getComponent(31)->visible() && !p->getComponent(30)->visible()) << "the dungeon group";
    EXPECT_FALSE(p->getComponent(50)->visible()) << "running";

    ASSERT_TRUE(testsupport::tap(*stage, *p->getButton(34)));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    ASSERT_TRUE(tapAlert(1));
    p.reset();
    ASSERT_TRUE(onMap(101));
    EXPECT_TRUE(run([&] { return !CanghaiDialog::instance(); }, 600));
    EXPECT_EQ(calls("CangHaiHuanJing_FuBen_likai"), std::vector<std::string>{"CangHaiHuanJing_FuBen_likai()"});
    EXPECT_EQ(sea->records().back(), "leave dungeon");
}

}  // namespace
