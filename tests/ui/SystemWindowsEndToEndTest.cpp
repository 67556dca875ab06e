// The revive window end to end: the own character in the sample town against the test server,
// whose revive service kills the hero and answers the revive choices. The death brings the
// window with the killer and the count; the town button's choice goes to the server, whose
// command 2 takes the window away and whose revival has the hero stand again.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "devserver/ReviveService.h"
#include "devserver/ScriptService.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/control.h"
#include "ui/reviveDialog.h"

namespace {

using ui::reviveDialog;

class ReviveEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        gameAsRoot = true;  // the main screen on the stage, every tap through the game's touch routing
        enterWorld({}, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            devserver::ReviveOptions options;
            options.hero = 1000;
            options.seconds = 3;
            revive = std::make_unique<devserver::ReviveService>(*scripts, options);
            installUiLayers({"ui_base", "ui_sysdialog", "ui_control"});
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control"});
        testsupport::installKitLayout(dir, "revive");
        testsupport::installKitTexts({"sysdialog.json", "ui.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
    }
    void TearDown() override {
        if (auto w = reviveDialog::instance()) w->Close();
        hud.reset();
        revive.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    void kill() {
        const auto conns = game.connections();
        ASSERT_FALSE(conns.empty());
        auto conn = conns.front();
        revive->kill(conn);
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::ReviveService> revive;
    std::shared_ptr<ui::control> hud;
};

TEST_F(ReviveEndToEnd, TheDeathBringsTheWindowAndTheTownChoiceRevivesTheHero) {
    mp()->set_m_boAutoHoot(true);
    kill();
    ASSERT_TRUE(run([] { return reviveDialog::instance() && reviveDialog::instance()->visible(); }, 2000));
    const auto w = reviveDialog::instance();
    EXPECT_TRUE(run([&] { return mp()->isDead(); }, 500));
    EXPECT_FALSE(mp()->m_boAutoHoot());
    const std::string html = w->getLabel(4)->m_TextField()->htmlText();
    EXPECT_NE(html.find("<font size='28' color='#00ffff'>野猪王</font>"), std::string::npos) << html;
    EXPECT_NE(html.find("<font size='30' color='#ff0000'>3<"), std::string::npos) << html;

    ui::control::getme()->isCopy = true;
    // The buttons take touches once their pictures are drawn, a few frames after the window.
    const auto inTown = w->getButton(6);
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *inTown)); }, 1000))
        << testsupport::reachable(*stage, *inTown).message();
    ASSERT_TRUE(testsupport::tap(*stage, *inTown));
    EXPECT_FALSE(ui::control::getme()->isCopy);
    ASSERT_TRUE(run([&] { return !reviveDialog::instance(); }, 2000));
    EXPECT_EQ(revive->records(), std::vector<std::string>{"FuHuoQianDuan(1)"});
    EXPECT_TRUE(run([&] { return !mp()->isDead(); }, 500));
}

// The hero dies in the town and the town choice revives it at the town's revive point, on the
// same map: the main screen keeps its quest tracker, its function icons and their switch, which
// no map change would bring back.
TEST_F(ReviveEndToEnd, TheTownRevivalOnTheSameMapKeepsTheMainScreen) {
    const auto tracker = hud->getPanel(ui::control::kTaskPanel);
    const auto icons = hud->getPanel(ui::control::kActivityPanel);
    const auto fold = hud->getButton(ui::control::kActivityBtn);
    ASSERT_TRUE(tracker && icons && fold);
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *fold)); }, 1000))
        << testsupport::reachable(*stage, *fold).message();
    const int map = gm->m_nMapID;
    kill();
    ASSERT_TRUE(run([] { return reviveDialog::instance() && reviveDialog::instance()->visible(); }, 2000));
    const auto inTown = reviveDialog::instance()->getButton(6);
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *inTown)); }, 1000));
    ASSERT_TRUE(testsupport::tap(*stage, *inTown));
    ASSERT_TRUE(run([&] { return !reviveDialog::instance() && !mp()->isDead(); }, 2000));
    EXPECT_EQ(gm->m_nMapID, map);
    EXPECT_TRUE(tracker->visible());
    EXPECT_TRUE(icons->visible());
    EXPECT_TRUE(testsupport::reachable(*stage, *fold)) << testsupport::reachable(*stage, *fold).message();
}

}  // namespace
