// Experience refining end to end: the client enters the sample town on the test servers, whose
// daily service opens the window on its own call and answers the window's asks and purchases
// from its offers, paying from its wallet with the money message.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "creatures/MainPlayer.h"
#include "devserver/DailyService.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"
#include "mydb_gamecfg.h"
#include "starling/core/Starling.h"
#include "support/HudLayout.h"
#include "support/map/TownSessionFixture.h"
#include "support/starling/Tap.h"
#include "ui/active/yunexplvlDialog.h"
#include "ui/control.h"

namespace {

using namespace std::chrono_literals;
using ui::active::yunexplvlDialog;

std::string kitText(const std::string& rel) { return testsupport::hudKitSource(rel); }

class ExpRefiningEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        script = devserver::parseDaily(
            "refining 2 5000 300 3725\n"
            "refining 1 8000 500 3600\n"
            "money 700\n");
        devserver::WorldOptions world;
        world.afterReady = devserver::DailyService::afterReady(script);
        world.afterReady.push_back(devserver::makeCoins(700));
        startSession({sampleTown()}, std::move(world));
        Game::create();
        scripts = std::make_unique<devserver::ScriptService>(game);
        daily = std::make_unique<devserver::DailyService>(*scripts, script);
        testsupport::installKitLayout(dir, "yunexpdialog");
        // The window on the UI layers of the stage, where a player taps it.
        installUiLayers({"ui_base", "ui_active"});
        shelltest::loadTable(dir, "mydb_playerability_tbl", kitText("assets/tables/mydb_playerability_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
    }
    void TearDown() override {
        if (auto d = yunexplvlDialog::instance()) d->Close();
        daily.reset();
        scripts.reset();
        TownSessionFixture::TearDown();
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& c : scripts->calls())
            if (c.function == "jingyanlianzhi_sys") out.push_back(c.function + "(" + c.args + ")");
        return out;
    }
    // A label's text, "" until the layout is in.
    static std::string label(int id) {
        const auto d = yunexplvlDialog::instance();
        const auto l = d ? d->getLabel(id) : nullptr;
        return l ? l->text() : std::string();
    }

    devserver::DailyScript script;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::DailyService> daily;
};

TEST_F(ExpRefiningEndToEnd, TheServerOpensTheWindowWhoseOfferFollowsItsAnswers) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame() && Game::mainPlayer()->m_dwMoney() == 700; }));
    daily->afterGameLogin();
    // The server's clock stands 3 s after the login, however slowly a loaded machine gets to the
    // ask: the offer's 3725 s less those 3.
    daily->holdSeconds(3);

    daily->openRefining();
    ASSERT_TRUE(frames([&] { return yunexplvlDialog::instance() != nullptr; }));
    EXPECT_TRUE(ui::control::showBGPanel) << "opened with the cover";
    ASSERT_TRUE(frames([&] { return label(yunexplvlDialog::kGradeLabel) == "2"; }));
    EXPECT_EQ(calls(), std::vector<std::string>{"jingyanlianzhi_sys(yunexplvlDialog`1,0)"});
    const auto d = yunexplvlDialog::instance();
    EXPECT_EQ(d->getButton(yunexplvlDialog::kRefineBtn)->getRecordID(), 182);
    EXPECT_EQ(label(yunexplvlDialog::kExpLabel), "5000");
    EXPECT_EQ(label(yunexplvlDialog::kPriceLabel), "300");
    EXPECT_EQ(label(yunexplvlDialog::kLevelLabel), yunexplvlDialog::getlvl(5000));
    EXPECT_EQ(d->getLabel(yunexplvlDialog::kPriceLabel)->textColor(), yunexplvlDialog::kCovered);
    ASSERT_TRUE(frames([&] { return !label(yunexplvlDialog::kTimeLabel).empty(); }));
    // The count-down holds the server's seconds and the label shows its figure of the moment
    // (redrawn every 61 timer passes, so a frame may show a second or two less than 3722).
    EXPECT_EQ(d->remtime, 3722);
    EXPECT_EQ(d->m_countDown.seconds(), 3722);
    const std::string first = label(yunexplvlDialog::kTimeLabel);
    EXPECT_EQ(first, yunexplvlDialog::timeText(d->m_countDown.left()));
    ASSERT_TRUE(frames([&] { return label(yunexplvlDialog::kTimeLabel) != first; }));
    EXPECT_EQ(label(yunexplvlDialog::kTimeLabel), yunexplvlDialog::timeText(d->m_countDown.left()));
    EXPECT_LT(label(yunexplvlDialog::kTimeLabel), first) << "counted down";

    // The purchase: one new ask after the server's command 2, and the next offer, now short.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(yunexplvlDialog::kRefineBtn)));
    ASSERT_TRUE(frames([&] { return label(yunexplvlDialog::kGradeLabel) == "1"; }));
    EXPECT_EQ(calls(), (std::vector<std::string>{"jingyanlianzhi_sys(yunexplvlDialog`1,0)",
                                                 "jingyanlianzhi_sys(yunexplvlDialog`2,1)",
                                                 "jingyanlianzhi_sys(yunexplvlDialog`1,0)"}));
    EXPECT_EQ(Game::mainPlayer()->m_dwMoney(), 400u);
    EXPECT_EQ(d->getButton(yunexplvlDialog::kRefineBtn)->getRecordID(), 183);
    EXPECT_EQ(d->getLabel(yunexplvlDialog::kPriceLabel)->textColor(), yunexplvlDialog::kShort);
    EXPECT_EQ(daily->refiningRecords(), (std::vector<std::string>{"ask 2", "buy 2 money=400", "ask 1"}));

    // Closing takes the frame entry and the cover away.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getCloseBtn()));
    EXPECT_FALSE(yunexplvlDialog::instance());
    EXPECT_FALSE(starling::core::Starling::current()->hasStageEnterFrameListener(rt::fn(d.get(), &yunexplvlDialog::onFrames)));
    EXPECT_FALSE(ui::control::showBGPanel);
}

}  // namespace
