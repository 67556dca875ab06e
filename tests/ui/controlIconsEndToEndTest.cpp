// The main screen's function icons end to end: the client enters the sample town on the test
// servers, which push the icon replies to "control" as a game server would; the icons' requests
// reach the server once each, taps run their commands, and leaving the map takes every mark.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "devserver/ScriptService.h"
#include "support/HudLayout.h"
#include "support/map/TownSessionFixture.h"
#include "support/starling/Tap.h"
#include "ui/active/activeDialog.h"
#include "ui/control.h"

namespace {

using ui::control;

class ControlIconsEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        startSession({sampleTown()}, devserver::WorldOptions{});
        // The main screen's layers on the stage, its atlases in the application folder.
        installUiLayers({"ui_base", "ui_control"});
        testsupport::installHudLayout(dir);
        // The icons' command opens the activity window.
        testsupport::installKitLayout(dir, "activeDialog");
        Game::create();
        scripts = std::make_unique<devserver::ScriptService>(game);
    }
    void TearDown() override {
        scripts.reset();
        TownSessionFixture::TearDown();
    }

    // Pushes one reply to the main screen and runs frames until `done` holds.
    bool push(const std::string& reply, const std::function<bool()>& done) {
        scripts->push({"opendialog`control`" + reply});
        return frames(done);
    }
    // Every script call the server received, as "function args".
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& c : scripts->calls()) out.push_back(c.function + " " + c.args);
        return out;
    }
    size_t count(const std::string& call) const {
        const auto all = calls();
        return static_cast<size_t>(std::count(all.begin(), all.end(), call));
    }

    std::unique_ptr<devserver::ScriptService> scripts;
};

std::string configuration(int n) {
    std::string r = "192+90&-8&410&100&630&209&539+3+5";
    for (int i = 1; i <= n; ++i) r += "+" + std::to_string(i) + "=" + std::to_string(i) + "=hud_btn=opendialog*ui_activeDialog";
    return r;
}

TEST_F(ControlIconsEndToEnd, TheServersIconRepliesBuildTheRowsAndTheirMarks) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame() && worldService->waitForStep("ready", std::chrono::milliseconds(0)); }));
    const auto hud = control::getme();

    // An open list before any configuration waits and shows nothing.
    ASSERT_TRUE(push("19+1+2+3+4+5+6+7+8+9", [&] { return bool(hud->cur_tmplstAsynMsg); }));
    EXPECT_TRUE(hud->cur_showIconBtns.empty());

    // The configuration lays the waiting list out in rows of 3, 5 and 1.
    ASSERT_TRUE(push(configuration(30), [&] { return hud->cur_showIconBtns.size() == 9; }));
    EXPECT_EQ(hud->openBtnindexLst, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(hud->getIcon(1)->y(), -8);
    EXPECT_EQ(hud->getIcon(4)->y(), 100);
    EXPECT_EQ(hud->getIcon(9)->x(), 539);
    EXPECT_EQ(hud->getIcon(9)->y(), 209);

    // The first-recharge and daily-recharge icons ask for attention and ask the server once.
    ASSERT_TRUE(push("19+5+18+19+23", [&] { return hud->isBtnShowAni(19) && calls().size() >= 3; }));
    EXPECT_TRUE(hud->isBtnShowAni(18));
    ASSERT_TRUE(push("19+5+18+19+23", [&] { return count("kaifuqingdian_kelingqujiangli ") == 2; }));
    EXPECT_EQ(count("shouchong_sys control`25,0"), 1u);
    EXPECT_EQ(count("meirichongzhi_sys control`26,0"), 1u);
    EXPECT_EQ(count("kaifuqingdian_kelingqujiangli "), 2u) << "23 asks with every list";

    // The first-recharge answer lights its dot, 10 px inside the icon's top right corner.
    ASSERT_TRUE(push("25+0", [&] { return hud->isBtnShowRedTip(18); }));
    {
        const auto btn = hud->getIcon(18);
        const auto& dot = hud->m_btnRedTips.at(18);
        EXPECT_EQ(dot->x(), btn->x() + btn->width() - dot->width() - 10);
        EXPECT_EQ(dot->y(), btn->y() + 10);
        const auto& ani = hud->m_btnAnis.at(19);
        const auto icon = hud->getIcon(19);
        EXPECT_EQ(ani->x(), icon->x() + (icon->width() - ani->width()) * 0.5);
    }

    // The main screen shows once its atlas is in; the icons the replies built before take their
    // pictures' size.
    showHud();
    // A tap runs the icon's command: the activity window opens.
    ASSERT_TRUE(testsupport::tap(*stage, *hud->getIcon(5)));
    ASSERT_TRUE(frames([] { return bool(ui::active::activeDialog::instance()); }));

    // A list without 23 removes it; its button carries the next new icon (the icons the lists
    // dropped before come back first and take the buttons they left).
    ASSERT_TRUE(push("19+1+2+3+4+5+6+7+8+9+18+19+23", [&] { return hud->cur_showIconBtns.size() == 12; }));
    ASSERT_TRUE(hud->cur_idleIcons.empty());
    const auto button23 = hud->getIcon(23);
    ASSERT_TRUE(push("19+1+2+3+4+5+6+7+8+9+18+19", [&] { return !hud->getIcon(23); }));
    ASSERT_TRUE(push("19+1+2+3+4+5+6+7+8+9+18+19+10", [&] { return bool(hud->getIcon(10)); }));
    EXPECT_EQ(hud->getIcon(10), button23);

    // Leaving the map takes every mark.
    gm->Exit();
    EXPECT_TRUE(hud->m_btnRedTips.empty());
    EXPECT_TRUE(hud->m_btnAnis.empty());
}

}  // namespace
