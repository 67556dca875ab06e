// The castle siege windows against the test server on the sample world: the main screen's siege
// button opens the siege window with the cover, which asks for the holder and shows the server's
// guild, and claims a reward; below the least level it shows the refusal. The castle lord's NPC
// opens the lord and worship windows through the activity NPC window, and the worship reaches the
// server; the sanctuary's NPC slides its window in, anchored at NPC 87, and its enter reaches the
// server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/NpcTalkService.h"
#include "devserver/ScriptService.h"
#include "rt/FileUtil.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/map/MapViewFixture.h"
#include "support/starling/Tap.h"
#include "ui/control.h"
#include "ui/sbk/sbkchengzhu.h"
#include "ui/sbk/sbkdialog.h"
#include "ui/sbk/sbkmobaiexp.h"
#include "ui/sbk/zhuanshengsdialog.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"

namespace {

using ui::sbk::sbkchengzhu;
using ui::sbk::sbkdialog;
using ui::sbk::sbkmobaiexp;
using ui::sbk::zhuanshengsdialog;
using ui::tongtiantar::activenpcNormalDialog;
using Strings = std::vector<std::string>;

class CastleSiegeEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string source = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        const auto scenario = devserver::parseAutoPlayScenario(source);
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        enterWorld(scenario.world, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            for (const auto& a : scenario.answers) scripts->answer(a);
            auto lines = devserver::NpcTalkScenario::parse(source);
            talks = std::make_unique<devserver::NpcTalkService>(game, std::move(lines.talks), std::move(lines.answers));
            installUiLayers({"ui_base", "ui_control", "ui_npctalk", "ui_activenpc", "ui_sbk", "itemicons"});
            for (const char* layout : {"questdialog", "activeNpcDialog", "ui_sbkdailog", "ui_sbkchangzhu", "ui_mobaiexpalert",
                                       "zhuanshengshandialog"})
                testsupport::installKitLayout(dir, layout);
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_npctalk", "ui_activenpc", "ui_sbk", "itemicons"});
        testsupport::installKitTexts({"activenpc.json", "npctalk.json", "sbk.json", "scriptbridge.json", "plates.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        mp()->set_m_nLevel(40);  // the siege's least level
        ASSERT_TRUE(run([&] { return creature("2147483679") != nullptr; }, 300));
    }
    void TearDown() override {
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{
                 sbkdialog::instance(), sbkchengzhu::instance(), sbkmobaiexp::instance(), zhuanshengsdialog::instance(),
                 activenpcNormalDialog::instance()})
            if (d) d->Close();
        hud.reset();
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
    // The activity NPC window slides in: its buttons, once the player can tap them.
    std::shared_ptr<activenpcNormalDialog> npcWindow() {
        auto a = shown<activenpcNormalDialog>();
        if (a && a->buttons().size() == 2) {
            EXPECT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *a->buttons()[1])); }, 300));
        }
        return a;
    }
    template <class D>
    std::shared_ptr<D> shown() {
        std::shared_ptr<D> d;
        if (!run([&] { return (d = D::instance()) && d->nComplete && d->visible(); }, 600)) {
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return d;
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::NpcTalkService> talks;
    std::shared_ptr<ui::control> hud;
};

TEST_F(CastleSiegeEndToEnd, TheSiegeButtonOpensTheWindowWithTheServersHolderAndTheClaimsReachTheServer) {
    // The siege button in the main screen's top icon row, which the sample town shows.
    tapHud({ui::control::kSiegeBtn});
    EXPECT_TRUE(ui::control::showBGPanel);
    const auto d = shown<sbkdialog>();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->getLabel(sbkdialog::kGuildName)->text() == "沙城帮"; }, 300));
    EXPECT_EQ(calls("gongchengzhan_huanghuiname"), Strings{"gongchengzhan_huanghuiname(sbkdialog`1)"});
    EXPECT_EQ(d->getPanel(sbkdialog::kHolderSign)->getImageURL(), "sbk_guildBg");
    ASSERT_TRUE(testsupport::tap(*stage, *d->getTab(sbkdialog::kTab)->record(1)->button));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(21)));
    ASSERT_TRUE(run([&] { return !calls("chengzhu_sys").empty(); }, 300));
    EXPECT_EQ(calls("chengzhu_sys"), Strings{"chengzhu_sys(2)"});
    d->Close();

    // Below the least level: no window.
    mp()->set_m_nLevel(39);
    hud->setBGpanelVisible(false);  // the window's own close lowers the cover
    tapHud({ui::control::kSiegeBtn});
    settle(10);
    EXPECT_FALSE(sbkdialog::instance());
}

TEST_F(CastleSiegeEndToEnd, TheLordsNpcOpensTheLordAndWorshipWindowsAndTheWorshipReachesTheServer) {
    ASSERT_TRUE(walkTo(40, 39));  // within five cells of the NPC on (36, 38)
    settle(40);
    tapOn(creature("2147483679"));
    auto a = npcWindow();
    ASSERT_TRUE(a);
    ASSERT_EQ(a->buttons().size(), 2u);
    ASSERT_TRUE(testsupport::tap(*stage, *a->buttons()[0]));
    const auto lord = shown<sbkchengzhu>();
    ASSERT_TRUE(lord);
    EXPECT_EQ(lord->x(), 0);
    EXPECT_EQ(lord->y(), 0);
    ASSERT_TRUE(testsupport::tap(*stage, *lord->getButton(sbkchengzhu::kCloseBtn)));
    EXPECT_FALSE(sbkchengzhu::instance());
    ASSERT_TRUE(run([&] { return !activenpcNormalDialog::instance(); }, 100));

    settle(40);
    tapOn(creature("2147483679"));
    a = npcWindow();
    ASSERT_TRUE(a);
    ASSERT_TRUE(testsupport::tap(*stage, *a->buttons()[1]));
    EXPECT_TRUE(ui::control::showBGPanel);
    const auto w = shown<sbkmobaiexp>();
    ASSERT_TRUE(w);
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(sbkmobaiexp::kWorshipBtn)));
    EXPECT_FALSE(sbkmobaiexp::instance());
    ASSERT_TRUE(run([&] { return !calls("chengzhu_sys").empty(); }, 300));
    EXPECT_EQ(calls("chengzhu_sys"), Strings{"chengzhu_sys(1,1)"});
}

TEST_F(CastleSiegeEndToEnd, TheSanctuarysNpcSlidesItsWindowInAndTheEntryReachesTheServer) {
    ASSERT_TRUE(walkTo(40, 41));  // within five cells of the NPC on (38, 44) and of NPC 87
    settle(40);
    tapOn(creature("2147483678"));
    const auto d = shown<zhuanshengsdialog>();
    ASSERT_TRUE(d);
    EXPECT_LT(d->x(), 0) << "sliding in";
    EXPECT_EQ(d->mLastShowX, 42) << "anchored at NPC 87";
    EXPECT_EQ(d->mLastShowY, 37);
    EXPECT_EQ(d->getLabel(zhuanshengsdialog::kDes1)->text(), "欢迎来到活动使者处，这里每天都有不同的活动。");
    ASSERT_TRUE(run([&] { return d->x() == 0; }, 60));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(zhuanshengsdialog::kEnterBtn)));
    ASSERT_TRUE(run([&] { return !calls("ZhuangshenShengdianjinru").empty(); }, 300));
    EXPECT_EQ(calls("ZhuangshenShengdianjinru"), Strings{"ZhuangshenShengdianjinru()"});
    EXPECT_FALSE(d->isclosing);
}

}  // namespace
