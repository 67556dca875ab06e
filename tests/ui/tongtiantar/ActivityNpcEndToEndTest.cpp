// The activity NPC window against the test server on the sample world: a tap on NPC 87 slides its
// window in with one button whose call reaches the server; the server's reply 1 shows the guild
// notice to the listed guild only; NPC 90's buttons open the dungeons (closing the window at once)
// and the synthesis behind the cover and register the guild for the siege; the guide's scripted
// talk fills the window with its options; walking six cells away slides it out and closes it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/NpcTalkService.h"
#include "devserver/ScriptService.h"
#include "rt/FileUtil.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "support/map/MapViewFixture.h"
#include "ui/control.h"
#include "ui/copy/expFbDialog.h"
#include "ui/equipSyn/equipSynDialog.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"

namespace {

using ui::tongtiantar::activenpcNormalDialog;
using Strings = std::vector<std::string>;

// Runs the client and the test server's services together: a tap travels to the server, and its
// answer comes back while run() or settle() lets the world go on. Results are read from the
// windows' instances and from the script calls the server recorded, so the tests wait for a state
// instead of expecting it right after a tap.
class ActivityNpcEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string source = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        // The same text is parsed twice: here for the world and the script answers, and inside the
        // callback for the NPC talks and their answers.
        const auto scenario = devserver::parseAutoPlayScenario(source);
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        enterWorld(scenario.world, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            for (const auto& a : scenario.answers) scripts->answer(a);
            auto lines = devserver::NpcTalkScenario::parse(source);
            talks = std::make_unique<devserver::NpcTalkService>(game, std::move(lines.talks), std::move(lines.answers));
            installUiLayers({"ui_base", "ui_control", "ui_npctalk", "ui_activenpc", "ui_copy", "ui_bigpic", "ui_equipSyn"});
            for (const char* layout : {"questdialog", "activeNpcDialog", "fbexpdialog", "ui_equipSyndialog"}) testsupport::installKitLayout(dir, layout);
        });
        // These are the atlases installed in the callback above. One added for a new window
        // belongs in both lists.
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_npctalk", "ui_activenpc", "ui_copy", "ui_bigpic", "ui_equipSyn"});
        testsupport::installKitTexts({"activenpc.json", "npctalk.json", "dungeons.json", "equipsyn.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        // The HUD has to be complete and on the stage before a test taps anything, since the
        // windows are opened and closed through it.
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        mp()->set_m_nLevel(20);  // the function rows' least level is 1
        // Waits for the guide's creature, so that the world's NPCs have begun to arrive before a
        // test looks one up by id.
        ASSERT_TRUE(run([&] { return creature("2147483677") != nullptr; }, 300));
    }
    void TearDown() override {
        // An instance is null when its window was never opened or has already closed, hence the
        // check before Close.
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{
                 activenpcNormalDialog::instance(), ui::copy::expFbDialog::instance(), ui::equipSyn::equipSynDialog::instance()})
            if (d) d->Close();
        hud.reset();
        // Both services were built on the base fixture's game, so they go before the base
        // TearDown.
        talks.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    // The head is matched as a prefix and the leading word "script " (7 characters) is cut off:
    // "script huodong_test(1,2,3)" comes back as "huodong_test(1,2,3)". Comparing the whole list
    // with one entry also proves that the call was not sent twice.
    Strings calls(const std::string& head) const {
        Strings out;
        for (const auto& r : records("script"))
            if (r.rfind("script " + head, 0) == 0) out.push_back(r.substr(7));
        return out;
    }
    // Returns as soon as the window is complete, visible and has a button, which can be while it
    // is still sliding in. A wait that runs out is only recorded as a failure and the pointer may
    // be null, so callers assert it before use.
    std::shared_ptr<activenpcNormalDialog> talkTo(const char* id) {
        settle(40);  // past the NPC's tap throttle
        tapOn(creature(id));
        std::shared_ptr<activenpcNormalDialog> d;
        EXPECT_TRUE(run([&] { return (d = activenpcNormalDialog::instance()) && d->nComplete && d->visible() && !d->buttons().empty(); }, 600))
            << id;
        return d;
    }
    // Closes through the HUD, unlike TearDown, and is used in the middle of a test to clear the
    // screen for the next talk.
    void closeAll() {
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{
                 activenpcNormalDialog::instance(), ui::copy::expFbDialog::instance(), ui::equipSyn::equipSynDialog::instance()})
            if (d) hud->ClosethisDialog(d);
    }

    // Created inside the callback given to enterWorld and released by TearDown in a fixed order.
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::NpcTalkService> talks;
    std::shared_ptr<ui::control> hud;
};

TEST_F(ActivityNpcEndToEnd, NpcEightySevenSlidesInAndItsButtonReachesTheServer) {
    auto d = talkTo("2147483675");
    ASSERT_TRUE(d);
    // Has to come directly after talkTo: any further wait would let the slide reach 0.
    EXPECT_LT(d->x(), 0) << "sliding in";
    EXPECT_EQ(d->mLastShowX, 42) << "anchored at the NPC";
    EXPECT_EQ(d->mLastShowY, 37);
    ASSERT_TRUE(run([&] { return d->x() == 0; }, 60)) << "slid in within 250 ms";
    EXPECT_EQ(d->getLabel(10)->text(), "欢迎来到活动使者处，这里每天都有不同的活动。");
    const auto lower = d->getLabel(11);
    // The lower text is centred in the 326 pixels from 230 to 556. A text 26 high would start at
    // 230 + (326 - 26) / 2 = 380 and end at 406.
    EXPECT_GE(lower->y(), 230);
    EXPECT_LE(lower->y() + lower->gettextBounds().height, 556);
    ASSERT_EQ(d->buttons().size(), 1u);
    EXPECT_EQ(d->buttons()[0]->x(), 66);
    EXPECT_EQ(d->buttons()[0]->y(), 58);
    // The tap goes through the game's touch routing, so the button must first be reachable on the
    // stage.
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *d->buttons()[0])); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *d->buttons()[0]));
    ASSERT_TRUE(run([&] { return !calls("huodong_test").empty(); }, 300));
    EXPECT_EQ(calls("huodong_test"), Strings{"huodong_test(1,2,3)"});
    EXPECT_FALSE(d->isclosing);

    // The server's reply 1: the player's guild listed shows the notice, another list nothing.
    mp()->m_nGuildID = 77;
    // After the command 1 the fields are guild numbers. Guild 77 is not among 12 and 34, so the
    // notice stays hidden. An absent effect cannot be waited for, hence the fixed settle before
    // the check.
    scripts->push({"opendialog`activenpcNormalDialog`1+12+34"});
    settle(30);
    EXPECT_FALSE(d->getLabel(14)->visible());
    scripts->push({"opendialog`activenpcNormalDialog`1+12+77"});
    ASSERT_TRUE(run([&] { return d->getLabel(14)->visible(); }, 300));
    EXPECT_EQ(d->getLabel(14)->text(), "本行会已报名参加攻城战");

    // Six cells from the NPC: the window slides out and closes.
    ASSERT_TRUE(walkTo(48, 40));
    // The window is anchored at 42,37 and the player now stands at 48,40. The 6 cells across are
    // enough to close it, though the other axis is only 3 away.
    EXPECT_TRUE(run([&] { return !activenpcNormalDialog::instance(); }, 100));
}

TEST_F(ActivityNpcEndToEnd, NpcNinetyOpensTheDungeonsAndTheSynthesisAndRegistersForTheSiege) {
    auto d = talkTo("2147483676");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->buttons().size(), 3u);
    // The third button comes first because its call leaves the window open, so the dungeon button
    // can then be tapped in the same window.
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *d->buttons()[2])); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *d->buttons()[2]));
    ASSERT_TRUE(run([&] { return !calls("gongchengzhan_baoming").empty(); }, 300));
    EXPECT_EQ(calls("gongchengzhan_baoming"), Strings{"gongchengzhan_baoming(2,activenpcNormalDialog`2)"});
    settle(30);  // the server's reply 2 changes nothing
    // Compares the pointer, so a window closed and built anew by the reply would fail too.
    EXPECT_EQ(activenpcNormalDialog::instance(), d);
    EXPECT_FALSE(d->isclosing);

    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *d->buttons()[0])); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *d->buttons()[0]));
    EXPECT_FALSE(activenpcNormalDialog::instance()) << "closed at once";
    std::shared_ptr<ui::copy::expFbDialog> fb;
    ASSERT_TRUE(run([&] { return (fb = ui::copy::expFbDialog::instance()) && fb->nComplete && fb->visible(); }, 600));
    EXPECT_TRUE(ui::control::showBGPanel);
    closeAll();
    // Drops the test's own hold on the closed window before a new one is opened.
    d.reset();

    d = talkTo("2147483676");
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *d->buttons()[1])); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *d->buttons()[1]));
    // Unlike the dungeon button, this one starts a slide, so the instance is still there now and
    // its end is waited for below.
    EXPECT_TRUE(d->isclosing);
    EXPECT_TRUE(ui::control::showBGPanel);
    std::shared_ptr<ui::equipSyn::equipSynDialog> syn;
    ASSERT_TRUE(run([&] { return (syn = ui::equipSyn::equipSynDialog::instance()) && syn->nComplete && syn->visible(); }, 600));
    // The tab button can still be null once the window is visible, so the choice of tab gets its
    // own wait and a null check.
    ASSERT_TRUE(run([&] { return syn->m_cCurTabBtn && syn->m_cCurTabBtn->ID() == ui::equipSyn::equipSynDialog::kTab3; }, 60));
    EXPECT_TRUE(run([&] { return !activenpcNormalDialog::instance(); }, 60));
}

TEST_F(ActivityNpcEndToEnd, TheGuidesScriptedTalkFillsTheWindowWithItsOptions) {
    auto d = talkTo("2147483677");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getLabel(10)->text(), "今天想做些什么？");
    ASSERT_EQ(d->buttons().size(), 2u);
    EXPECT_EQ(d->buttons()[0]->text(), "领取礼包");
    EXPECT_EQ(d->buttons()[1]->text(), "寻宝活动");
    EXPECT_EQ(d->buttons()[1]->y(), 100);
    EXPECT_EQ(d->m_iNpcId, -1);
    // Read from the player now, so it holds only while the player has not moved since the window
    // was shown.
    EXPECT_EQ(d->mLastShowX, mp()->m_nNewMapX()) << "no NPC id: the player's cell";
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *d->buttons()[1])); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *d->buttons()[1]));
    ASSERT_TRUE(run([&] { return !calls("huodong_xunbao").empty(); }, 300));
    EXPECT_EQ(calls("huodong_xunbao"), Strings{"huodong_xunbao(2,3)"});
}

}  // namespace
