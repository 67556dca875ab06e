// The battle hall end to end: the client enters the sample town on the test servers, whose
// battle service answers from the sample world's battle source; the server's command opens the
// hall, which shows the server's registration state, registers and reads the new state, reads
// the honour values of the team battle tab and goes to the battle's NPC; the server's match
// notices then count up and ask for the found match, whose answer goes back to the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3TabButton.h"
#include "devserver/BattleService.h"
#include "devserver/ScriptService.h"
#include "mydb_gamecfg.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/map/TownSessionFixture.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/sbk/BattleFixture.h"
#include "ui/sbk/KfyzMatching.h"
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
        Game::create();
        scripts = std::make_unique<devserver::ScriptService>(game);
        source = devserver::parseBattle(kitText("assets/activities/battle.txt"));
        battle = std::make_unique<devserver::BattleService>(*scripts, source);
        for (const char* layout : {"kfyzdailog", "kfyzMatching"}) testsupport::installKitLayout(dir, layout);
        for (const char* atlas : {"ui_kfyz", "ui_alert"}) testsupport::installKitAtlasPackage(dir, atlas);
        shelltest::loadItemTable(dir, kitText("assets/tables/mydb_item_base_tbl.csv"));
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
    bool recorded(const std::string& record) const {
        const auto r = battle->records();
        return std::find(r.begin(), r.end(), record) != r.end();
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
    logIn();
    ASSERT_TRUE(frames([&] { return inGame(); }));
    battle->openWindow();
    std::shared_ptr<kf_sbkdialog> d;
    ASSERT_TRUE(frames([&] {
        d = kf_sbkdialog::instance();
        return d && d->visible() && recorded("state");
    }));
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
    rt::Event tap("triggered");
    d->onbaoming(tap);
    ASSERT_TRUE(stateShows(*d, source.registered));
    EXPECT_EQ(callsOf("KuaFuWar_Baoming"),
              (Strings{"KuaFuWar_Baoming(kf_sbkdialog`1,0)", "KuaFuWar_Baoming(kf_sbkdialog`2,1)", "KuaFuWar_Baoming(kf_sbkdialog`1,0)"}));

    // The team battle tab reads the honour values.
    d->getTabButton(kf_sbkdialog::kTabBattle)->onClick();
    const auto honour = [](int v) {
        return starling::utils::sprintf(starling::utils::BdfManager::globalText("kfsbk", 19), std::to_string(v));
    };
    ASSERT_TRUE(frames([&] { return d->getLabel(kf_sbkdialog::kHonour2)->text() == honour(source.week); }));
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kHonour1)->text(), honour(source.total));

    // The way to the NPC closes hall and cover at once and reaches the server.
    d->getButton(kf_sbkdialog::kNpcBtn)->onClick();
    EXPECT_FALSE(kf_sbkdialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
    EXPECT_TRUE(frames([&] { return recorded("npc"); }));
}

TEST_F(BattleEndToEnd, TheServersNoticesCountUpAndTheFoundMatchIsAnswered) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame(); }));
    battle->notice("0+2");
    ASSERT_TRUE(frames([&] { return kf_sbkdialog::s_bPIsMatching && KfyzMatching::instance(); }));
    EXPECT_TRUE(KfyzMatching::instance()->m_bIsMatching);
    battle->notice("2+K42+2");
    ASSERT_TRUE(frames([&] { return ui::alertdialogmanager::current().has_value(); }));
    EXPECT_FALSE(kf_sbkdialog::s_bPIsMatching);
    EXPECT_FALSE(KfyzMatching::instance());
    ui::alertdialogmanager::pressButton(1);
    EXPECT_TRUE(frames([&] { return recorded("person 0,K42"); }));
    const auto w = KfyzMatching::instance();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->m_bIsMatching);
    EXPECT_TRUE(w->isVisible());
}

}  // namespace
