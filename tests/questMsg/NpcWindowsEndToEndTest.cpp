// The NPC windows against the test server: a tap on the teleporter's NPC brings its talk, which
// opens the teleporter centred; its destinations and hang-up entries reach the server and close
// it. A tap on the activity exchange NPC opens the exchange window, whose views the server's
// scripted answers fill; walking six cells away slides it out, and its enter button reaches the
// server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/NpcTalkService.h"
#include "devserver/ScriptService.h"
#include "questMsg/npcdialog.h"
#include "questMsg/transfermanDialog.h"
#include "rt/FileUtil.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/questMsg/TeleporterGrid.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/character/lymg_npcDialog.h"
#include "ui/control.h"

namespace {

using questtest::gridButton;
using questMsg::transfermanDialog;
using ui::character::lymg_npcDialog;

// Both ids lie above 2147483647, the largest signed 32-bit value, so they need an unsigned type.
// The same numbers recur as decimal text in the appear lines of SetUp and in each talkTo call, and
// must be changed together.
constexpr std::uint32_t kTeleporterNpc = 2147483650u;
constexpr std::uint32_t kExchangeNpc = 2147483651u;

// Fixture for one game session with two NPCs, their talk lines and a script service that answers
// from the scenario. Recorded script calls pile up over a whole test, even when a window is closed
// and opened anew, so the tests count them cumulatively.
class NpcWindowsEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    // The services and layouts are set up in the callback given to enterWorld, assets and texts
    // after it, and the hud is fetched last. A failed ASSERT here makes gtest skip the test body
    // but still run TearDown, which therefore has to cope with members that are still null.
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        // One parsed scenario supplies both the world to enter and the scripted answers registered
        // below.
        const auto scenario = devserver::parseAutoPlayScenario(world);
        // The function rows 700 ("transform") and 714 ("lymg") of the kit's NPC table.
        const std::vector<devserver::NpcTalkLine> lines{
            {kTeleporterNpc, "<npc npcname='传送员' text='要去哪里？' id='700'/>"},
            {kExchangeNpc, "<npc npcname='魔宫使者' text='来兑换吧。' id='714'/>"},
        };
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        // The lambda captures scenario and lines by reference. Both are locals of SetUp, so it
        // must not be called after SetUp returns.
        enterWorld(scenario.world, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            for (const auto& a : scenario.answers) scripts->answer(a);
            talks = std::make_unique<devserver::NpcTalkService>(game, lines);
            installUiLayers({"ui_base", "ui_control", "ui_npctalk", "ui_npcwin"});
            for (const char* layout : {"questdialog", "transferm", "ui_lymg_npc"}) testsupport::installKitLayout(dir, layout);
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_npctalk", "ui_npcwin"});
        testsupport::installKitTexts({"npcwin.json", "npctalk.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        mp()->set_m_nLevel(50);
        // The typeid values match the ids in the talk lines above. The second NPC's cell, x=47
        // y=38, is what the exchange test checks as the anchor and measures its walking distances
        // from.
        play("appear full id=2147483650 x=43 y=38 type=2 typeid=700 name=传送员 level=40 dress=5\n"
             "appear full id=2147483651 x=47 y=38 type=2 typeid=714 name=魔宫使者 level=40 dress=5");
        ASSERT_TRUE(run([&] { return creature("2147483650") && creature("2147483651"); }, 300));
    }
    // A test that stops early can leave a window open, and the windows are reached through static
    // instance() calls, so each is closed here if present. The hud and the two services, which
    // were built on game, are released before the base class tears the session down.
    void TearDown() override {
        if (auto d = questMsg::npcdialog::instance()) d->Close();
        if (auto d = transfermanDialog::instance()) d->Close();
        if (auto d = lymg_npcDialog::instance()) d->Close();
        hud.reset();
        talks.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    // The server's script records of calls whose text starts with head.
    std::vector<std::string> calls(const std::string& head) const {
        std::vector<std::string> out;
        // The search from position 0 accepts only a match at the start. "script " has 7
        // characters, so "script guaji_enter(0)" comes back as "guaji_enter(0)". A short head also
        // matches longer names: "LianYuMoGong" finds the openView calls as well as the Enter call.
        for (const auto& r : records("script"))
            if (r.rfind("script " + head, 0) == 0) out.push_back(r.substr(7));
        return out;
    }
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::NpcTalkService> talks;
    std::shared_ptr<ui::control> hud;
};

TEST_F(NpcWindowsEndToEnd, TheTeleporterNpcOpensTheGridCentredAndItsChoicesReachTheServer) {
    auto t = talkTo<transfermanDialog>("2147483650");
    ASSERT_TRUE(t);
    // The centre is computed in floating point and cut to an int, as a half pixel can arise: a
    // stage of 1000 and a window of 701 would give 149.5, hence 149.
    EXPECT_EQ(t->x(), static_cast<int>(Kelb_Main::StageWidth * 0.5 - t->width() * 0.5));
    EXPECT_EQ(t->y(), static_cast<int>(Kelb_Main::StageHeight * 0.5 - t->height() * 0.5));
    EXPECT_FALSE(t->m_bIsNpcClick) << "opened by its NPC";
    ASSERT_EQ(t->m_cBtnGropPanel->numChildren(), 4);
    EXPECT_EQ(gridButton(*t, "集市")->x(), 514);
    EXPECT_EQ(gridButton(*t, "远郊")->y(), 96);

    ASSERT_TRUE(testsupport::tap(*stage, *gridButton(*t, "远郊")));
    settle(5);
    EXPECT_EQ(transfermanDialog::instance(), t) << "a destination without a command keeps the window";
    // An empty list proves something only once whatever was sent has arrived; without this wait a
    // wrongly sent call could still be on its way.
    ASSERT_TRUE(sentArrived());
    EXPECT_TRUE(calls("xfxmove").empty()) << "nor sends a travel call";
    ASSERT_TRUE(testsupport::tap(*stage, *gridButton(*t, "集市")));
    ASSERT_TRUE(run([&] { return calls("xfxmove").size() == 1; }, 300));
    const std::string travel = calls("xfxmove").front();
    EXPECT_NE(travel.find("findnpc`1001`0`0`"), std::string::npos) << travel;
    EXPECT_FALSE(travel.ends_with(",1)")) << "handed on with false: " << travel;
    EXPECT_FALSE(transfermanDialog::instance());

    // The hang-up entries and a fixed destination close it as well.
    const struct {
        // button is the number for getButton, head selects the records to count, and call need
        // only occur somewhere in the newest of them.
        int button;
        const char* head;
        const char* call;
    } cases[] = {{10, "guaji_enter", "guaji_enter(0)"}, {11, "guaji_enter", "guaji_enter(1)"},
                 {6, "xfxmove", "findpoint`1000`57`35"}};
    for (const auto& c : cases) {
        // Earlier calls stay recorded, so each case expects one more than before: button 10 takes
        // guaji_enter from 0 to 1, button 11 from 1 to 2, and button 6 takes xfxmove from 1 to 2,
        // the first being the travel call above.
        const size_t before = calls(c.head).size();
        // The tap of the previous pass closed the window, so every case has to talk to the NPC
        // again.
        t = talkTo<transfermanDialog>("2147483650");
        ASSERT_TRUE(t) << c.button;
        ASSERT_TRUE(testsupport::tap(*stage, *t->getButton(c.button)));
        ASSERT_TRUE(run([&] { return calls(c.head).size() == before + 1; }, 300)) << c.button;
        EXPECT_NE(calls(c.head).back().find(c.call), std::string::npos) << calls(c.head).back();
        EXPECT_FALSE(transfermanDialog::instance()) << c.button;
    }
}

TEST_F(NpcWindowsEndToEnd, TheExchangeWindowShowsTheServersViewsAndClosesSixCellsAway) {
    auto d = talkTo<lymg_npcDialog>("2147483651");
    ASSERT_TRUE(d);
    settle(20);
    EXPECT_EQ(d->x(), 0) << "slid in";
    ASSERT_TRUE(sentArrived());
    EXPECT_TRUE(calls("LianYuMoGong").empty()) << "opening sends nothing";
    ASSERT_TRUE(d->npcCell());
    EXPECT_EQ(d->npcCell()->x, 47) << "anchored at its NPC";
    EXPECT_EQ(d->npcCell()->y, 38);

    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(8)));
    // The answer arrives some ticks after the tap, so label 24 is polled. The checks after it do
    // not wait and rely on the rest of the view being filled by then.
    ASSERT_TRUE(run([&] { return d->getLabel(24)->text() == "当前令牌：12"; }, 300)) << d->getLabel(24)->text();
    // Comparing the whole list also proves that the tap sent exactly one call.
    EXPECT_EQ(calls("LianYuMoGong"), std::vector<std::string>{"LianYuMoGongDuihuan_openView(lymg_npcDialog`2,2,0)"});
    EXPECT_EQ(d->getLabel(23)->text(), "小红药x5");
    EXPECT_EQ(d->getLabel(19)->text(), "今日剩余次数：7");
    EXPECT_EQ(d->getLabel(18)->text(), "今日剩余次数：8");
    EXPECT_EQ(d->getLabel(25)->text(), "小红药包x1");
    EXPECT_TRUE(d->getPanel(2)->visible());
    EXPECT_FALSE(d->getPanel(3)->visible());

    // The other view from the first page again: closed and talked to anew.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(1)));
    ASSERT_TRUE(run([&] { return !lymg_npcDialog::instance(); }, 100));
    d = talkTo<lymg_npcDialog>("2147483651");
    ASSERT_TRUE(d);
    // The button is tapped only after the slide has ended, when its place on the stage no longer
    // changes.
    ASSERT_TRUE(run([&] { return d->x() == 0; }, 100)) << "slid in";
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(9)));
    ASSERT_TRUE(run([&] { return d->getLabel(23)->text() == "未知材料x1"; }, 300)) << d->getLabel(23)->text();
    EXPECT_EQ(d->getLabel(25)->text(), "未知物品x2");
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(15)));
    // The three calls come from buttons 8, 9 and 15; the first was made by the window closed above
    // and still counts.
    ASSERT_TRUE(run([&] { return calls("LianYuMoGong").size() == 3; }, 300));
    EXPECT_EQ(calls("LianYuMoGong").back(), "LianYuMoGongDuihuan_openView(lymg_npcDialog`1,1,3)");

    // Five cells below the NPC keeps the window, six slide it out.
    ASSERT_TRUE(walkTo(47, 43));
    settle(5);
    EXPECT_EQ(lymg_npcDialog::instance(), d);
    // A window that is sliding out can still be the current instance, so the check above alone
    // would not show that it stays.
    EXPECT_FALSE(d->isclosing);
    ASSERT_TRUE(walkTo(47, 44));
    EXPECT_TRUE(run([&] { return !lymg_npcDialog::instance(); }, 100)) << "slid out and closed";

    // Back at the NPC: the enter button reaches the server and closes the window.
    ASSERT_TRUE(walkTo(46, 40));
    d = talkTo<lymg_npcDialog>("2147483651");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->cur_type, 1) << "a new window";
    ASSERT_TRUE(run([&] { return d->x() == 0; }, 100)) << "slid in";
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(7)));
    // The longer head is needed here, since "LianYuMoGong" alone would also count the three
    // openView calls.
    ASSERT_TRUE(run([&] { return calls("LianYuMoGongDuihuan_Enter").size() == 1; }, 300));
    EXPECT_TRUE(run([&] { return !lymg_npcDialog::instance(); }, 100));
}

}  // namespace
