// The solo dungeons against the test server: the main screen's dungeon button opens the window
// behind the cover with the server's entries and awards, the second experience tab enters its
// dungeon, the instance map brings the side panel, the server's kills show on it, the won run is
// claimed twice over and left for the town; leaving a running dungeon asks first, a lost run
// leaves at once; the server's script fills the daily dungeon window, whose challenge enters the
// daily dungeon and whose claim names it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ascript/parser/Script.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/DungeonService.h"
#include "devserver/ScriptService.h"
#include "gamemap.h"
#include "rt/FileUtil.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "support/map/MapViewFixture.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/copy/Dailydecision.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/copy/expFbDialog.h"
#include "ui/item/itembox.h"

namespace {

using ui::copy::Dailydecision;
using ui::copy::expFbDialog;
using ui::copy::FBInfoDialog;
using Strings = std::vector<std::string>;

constexpr int kInstanceMap = 1411;
constexpr int kInstanceFile = 73;

class DungeonsEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        const auto scenario = devserver::parseAutoPlayScenario(world);
        auto instance = maptest::kitMap(kInstanceFile, 30, 30);
        instance.mapId = kInstanceMap;
        extraMaps.push_back(instance);
        enterWorld(scenario.world, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            for (const auto& a : scenario.answers) scripts->answer(a);
            devserver::DungeonScript d;
            d.instance = devserver::StageEntry{kInstanceMap, kInstanceFile, 10, 10};
            d.town = devserver::StageEntry{101, 1, kStartX, kStartY};
            d.used[0] = 2;
            dungeons = std::make_unique<devserver::DungeonService>(*scripts, d,
                                                                   [this](const devserver::StageEntry& e) { worldService->sendStage(e); });
            installUiLayers({"ui_base", "ui_control", "ui_copy", "ui_bigpic", "itemicons"});
            for (const char* layout : {"fbexpdialog", "fbInfo", "dailysure"}) testsupport::installKitLayout(dir, layout);
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_copy", "ui_bigpic", "itemicons"});
        testsupport::installKitTexts({"dungeons.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{expFbDialog::instance(), FBInfoDialog::instance(),
                                                                               Dailydecision::instance()})
            if (d) d->Close();
        hud.reset();
        dungeons.reset();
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
    // The player enters the level dungeon: the main screen's dungeon button, the window's level
    // tab (its call sent), Enter, then the window's close button.
    void enterLevelDungeon() {
        const auto button = hud->getButton(ui::control::kDungeonBtn);
        ASSERT_TRUE(button);
        ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *button)); }, 600)) << testsupport::reachable(*stage, *button).message();
        tapHud({ui::control::kDungeonBtn});
        std::shared_ptr<expFbDialog> d;
        ASSERT_TRUE(run([&] { return (d = expFbDialog::instance()) && d->nComplete && d->visible(); }, 600));
        const size_t asked = calls("shengjiafuben_mianbandakai").size();
        ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(expFbDialog::kTabButtons[1])));
        ASSERT_TRUE(run([&] { return calls("shengjiafuben_mianbandakai").size() > asked; }, 300));
        settle(10);
        ASSERT_EQ(d->uitype, 2);
        ASSERT_TRUE(testsupport::tap(*stage, *d->enterBtn));
        ASSERT_TRUE(testsupport::tap(*stage, *d->getCloseBtn()));
    }
    std::shared_ptr<FBInfoDialog> runningPanel() {
        EXPECT_TRUE(onMap(kInstanceMap));
        std::shared_ptr<FBInfoDialog> p;
        if (!run([&] { return (p = FBInfoDialog::instance()) && p->nComplete && p->visible(); }, 600)) {
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return p;
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::DungeonService> dungeons;
    std::shared_ptr<ui::control> hud;
};

TEST_F(DungeonsEndToEnd, FromTheDungeonButtonThroughAWonRunBackToTown) {
    // The dungeon button in the main screen's top icon row, which the sample town shows.
    tapHud({ui::control::kDungeonBtn});
    std::shared_ptr<expFbDialog> d;
    ASSERT_TRUE(run([&] { return (d = expFbDialog::instance()) && d->nComplete && d->visible(); }, 600));
    EXPECT_TRUE(hud->_coverCanvas && hud->_coverCanvas->parent()) << "behind the cover";
    EXPECT_TRUE(d->getButton(78)->isSelected());
    ASSERT_TRUE(run([&] { return calls("jingyanfuben_mianbandakai").size() == 2; }, 300));
    EXPECT_EQ(calls("jingyanfuben_mianbandakai"),
              (Strings{"jingyanfuben_mianbandakai(expFbDialog`1,1)", "jingyanfuben_mianbandakai(expFbDialog`1)"}));
    ASSERT_TRUE(run([&] { return d->countLab->text() == "<font color=\"#ffffcc\">1</font>"; }, 300)) << d->countLab->text();
    EXPECT_EQ(d->getPanel(94)->numChildren(), 3);

    // The second experience tab: its reply 1 keeps the tab, Enter enters it.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(91)));
    ASSERT_TRUE(run([&] { return calls("jingyanfuben_mianbandakai").size() == 3; }, 300));
    EXPECT_EQ(calls("jingyanfuben_mianbandakai").back(), "jingyanfuben_mianbandakai(expFbDialog`1,2)");
    ASSERT_TRUE(run([&] { return dungeons->records().size() >= 3; }, 300));
    settle(10);
    EXPECT_EQ(d->uitype, 5);
    ASSERT_TRUE(testsupport::tap(*stage, *d->enterBtn));
    EXPECT_EQ(hud->Cur_CopyType, 35);
    ASSERT_TRUE(run([&] { return !calls("jingyanfuben_jinru").empty(); }, 300));
    EXPECT_EQ(calls("jingyanfuben_jinru"), Strings{"jingyanfuben_jinru(2)"});
    ASSERT_TRUE(testsupport::tap(*stage, *d->getCloseBtn()));
    d.reset();

    // On the instance map the panel runs with the server's progress.
    const auto p = runningPanel();
    ASSERT_TRUE(p);
    EXPECT_TRUE(hud->isCopy);
    EXPECT_TRUE(p->getPanel(15)->visible());
    ASSERT_TRUE(run([&] { return p->getLabel(8)->text() == "(0/20)"; }, 300)) << p->getLabel(8)->text();
    EXPECT_EQ(hud->Cur_CopyType, 35);
    dungeons->kill(8);
    ASSERT_TRUE(run([&] { return p->getLabel(8)->text() == "(8/20)"; }, 300)) << p->getLabel(8)->text();
    ASSERT_TRUE(run([&] { return p->getLabel(14)->text() == "00:10:00" || p->getLabel(14)->text() == "00:09:59"; }, 300))
        << p->getLabel(14)->text();
    const auto strip = p->getPanel(11);
    ASSERT_EQ(strip->numChildren(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(strip->getChildAt(i)->x(), i * 70);
        EXPECT_NEAR(strip->getChildAt(i)->scaleX(), 60.0 / 83.0, 1e-9);
    }

    // The last kills win the run: the claims with the pulse and the double claim's cost.
    dungeons->kill(12);
    ASSERT_TRUE(run([&] { return p->getPanel(17)->visible(); }, 300));
    EXPECT_TRUE(p->pulsing());
    EXPECT_EQ(p->getLabel(24)->text(), "30元宝");
    // The double claim, then a tap on the normal one before the answer: one claim goes out.
    ASSERT_TRUE(testsupport::tap(*stage, *p->getButton(22)));
    ASSERT_TRUE(testsupport::tap(*stage, *p->getButton(21)));
    ASSERT_TRUE(run([&] { return p->getPanel(26)->visible(); }, 300));

    // Leaving: the leave call, the panel closed, back in town.
    ASSERT_TRUE(testsupport::tap(*stage, *p->getButton(23)));
    EXPECT_FALSE(FBInfoDialog::instance());
    EXPECT_FALSE(hud->isCopy);
    ASSERT_TRUE(run([&] { return !calls("jingyanfuben_likaifuben").empty(); }, 300));
    EXPECT_EQ(calls("jingyanfuben_likaifuben"), Strings{"jingyanfuben_likaifuben()"});
    // Read after the leave call: everything the taps before it sent is in.
    EXPECT_EQ(calls("jingyanfuben_tongguanjianglilingqu"), Strings{"jingyanfuben_tongguanjianglilingqu(2,FBInfoDialog`2,2)"});
    ASSERT_TRUE(onMap(101));
    EXPECT_FALSE(FBInfoDialog::instance());
    EXPECT_FALSE(hud->isCopy);
}

TEST_F(DungeonsEndToEnd, LeavingARunningDungeonAsksFirstAndALostRunLeavesAtOnce) {
    enterLevelDungeon();
    EXPECT_EQ(hud->Cur_CopyType, 32);
    auto p = runningPanel();
    ASSERT_TRUE(p);
    ASSERT_TRUE(run([&] { return hud->Cur_CopyType == 32 && p->getLabel(8)->text() == "(0/20)"; }, 300));
    ASSERT_TRUE(testsupport::tap(*stage, *p->getButton(16)));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "副本尚未完成，确定要离开吗？");
    ui::alertdialogmanager::pressButton(1);
    EXPECT_FALSE(FBInfoDialog::instance());
    ASSERT_TRUE(onMap(101));
    EXPECT_EQ(calls("shengjiafuben_likaifuben"), Strings{"shengjiafuben_likaifuben()"});

    // Again, lost this time: the leave call without a question.
    enterLevelDungeon();
    p = runningPanel();
    ASSERT_TRUE(p);
    ASSERT_TRUE(run([&] { return p->getLabel(8)->text() == "(0/20)"; }, 300));
    dungeons->lose();
    ASSERT_TRUE(run([&] { return !FBInfoDialog::instance(); }, 300));
    EXPECT_FALSE(ui::alertdialogmanager::current());
    ASSERT_TRUE(onMap(101));
    EXPECT_EQ(calls("shengjiafuben_likaifuben").size(), 2u);
}

TEST_F(DungeonsEndToEnd, TheServersScriptFillsTheDailyWindowWhoseChallengeEntersAndClaimsTheDailyDungeon) {
    if (!ascript::parser::Script::__globaldy) ascript::parser::Script::init(rt::Value::newObject());
    Dailydecision::registerScriptNames();
    dungeons->pushDaily();
    std::shared_ptr<Dailydecision> d;
    ASSERT_TRUE(run([&] { return (d = Dailydecision::instance()) && d->nComplete && d->visible(); }, 600));
    ASSERT_TRUE(run([&] { return d->m_cName->text() == "熔岩地窟"; }, 300));
    EXPECT_EQ(d->m_cLeve->text(), "开放等级:40");
    // Its own close button is the way out (the frame shows none); the server's script shows it again.
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_cClosebtn));
    EXPECT_FALSE(d->visible());
    dungeons->pushDaily();
    ASSERT_TRUE(run([&] { return (d = Dailydecision::instance()) && d->nComplete && d->visible(); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_csdBtn));
    ASSERT_TRUE(run([&] { return !calls("richangfuben_daodang").empty(); }, 300));
    EXPECT_EQ(calls("richangfuben_daodang"), Strings{"richangfuben_daodang(3,1)"});
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_ctzBtn));
    EXPECT_EQ(hud->Cur_CopyType, 1);
    EXPECT_EQ(ui::control::DailyCopyID, 3);
    EXPECT_EQ(ui::control::DailyCopyType, 1);
    const auto p = runningPanel();
    ASSERT_TRUE(p);
    EXPECT_EQ(calls("richangfuben_jinru"), Strings{"richangfuben_jinru(3,1)"});
    dungeons->kill(20);
    ASSERT_TRUE(run([&] { return p->getPanel(17)->visible(); }, 300));
    ASSERT_TRUE(testsupport::tap(*stage, *p->getButton(21)));
    ASSERT_TRUE(run([&] { return p->getPanel(26)->visible(); }, 300));
    EXPECT_EQ(calls("richangfuben_tongguanjianglilingqu"), Strings{"richangfuben_tongguanjianglilingqu(3,1,FBInfoDialog`1)"});
    ASSERT_TRUE(testsupport::tap(*stage, *p->getButton(23)));
    ASSERT_TRUE(onMap(101));
    EXPECT_EQ(calls("richangfuben_likaifuben"), Strings{"richangfuben_likaifuben()"});
}

}  // namespace
