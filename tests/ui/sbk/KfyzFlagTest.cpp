// The battle's flag capture on the shell's headless stage in the gathering bar's kit layout: the
// start request from the flag NPC's talk, the answers, the bar's 90 frames and its report, a step
// off the cell, the 3000 ms timer for slow frames, and the flag NPC kept by type id.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Label.h"
#include "component/K3ProgressBar.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "questMsg/npcdialog.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/kfyzFlag.h"

namespace {

using ui::sbk::kfyzFlag;
using Strings = std::vector<std::string>;

// Puts the player on one cell with the flag NPC on the next. The tests then play both sides:
// talk() makes the window send its request, answer() stands in for the reply, and the recorded
// script calls show what went out.
class KfyzFlagCapture : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_npctalk", "ui_randomStar"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"questdialog", "miningexp"}) testsupport::installKitLayout(dir, layout);
        startGameWithItems("id,name,type,job,sex,icon\n3,小红药,1,0,0,1\n");
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"battle.json", "npctalk.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        mp = Game::mainPlayer();
        mp->set_m_nNewMapX(15);
        mp->set_m_nNewMapY(15);
        ui::control::getme();
        // The flag stands at 16,15, one cell from the player at 15,15. Its type id 718 is what the
        // expected requests carry, so a test can tell which creature a request was made for.
        flag = addCreature<creatures::NPC>("9001", 0, 0, 16, 15);
        flag->set_m_dwCretTypeId(718);
        // Drops the script calls made while starting up, so the exact lists and counts below begin
        // at zero.
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        // The windows are closed before the shell goes down, because they are reached through
        // static instances and one left open would still be there for the next test.
        ui::alertdialogmanager::close();
        if (auto d = kfyzFlag::instance()) d->Close();
        if (auto d = questMsg::npcdialog::instance()) d->Close();
        Shell::TearDown();
    }
    // The flag NPC's talk as the NPC dialog routes it, with that target.
    void talk(const std::shared_ptr<creatures::BaseCreature>& target) {
        // The target must be set before the dialog routes the talk, since the request takes its
        // type id from it. The suffix of kfyzFlag_1 comes back in the request as kfyzFlag`1.
        mp->set_m_pHitTarget(target);
        questMsg::npcdialog::getme()->openfunNpcdialog("kfyzFlag_1");
    }
    static void answer(const std::string& reply) { ui::lua::LuaScript::script("opendialog`kfyzFlag`" + reply); }
    // The window asked, laid out and allowed: the bar running.
    std::shared_ptr<kfyzFlag> running() {
        talk(flag);
        const auto d = kfyzFlag::instance();
        EXPECT_TRUE(d);
        // The answer may only come once the layout is complete. The predicate is also true for a
        // null window, so a talk that opened nothing ends the wait at once instead of using up the
        // budget.
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return !(d && !d->nComplete); }, [&] { stage.frame(); });
        answer("1+0");
        EXPECT_TRUE(d->running());
        return d;
    }
    // Reading does not clear the record: the calls add up over a test until forgetScriptCalls(),
    // so a count of 1 after an answer means that nothing followed the request.
    static Strings calls() { return testsupport::sentScriptCalls(); }

    std::shared_ptr<creatures::MainPlayer> mp;
    std::shared_ptr<creatures::NPC> flag;
};

TEST_F(KfyzFlagCapture, TheTalkAsksAndTheBarReportsOnTheFirstFrameFullThenCloses) {
    talk(flag);
    ASSERT_TRUE(kfyzFlag::instance());
    EXPECT_EQ(calls(), (Strings{"KuaFuFIVE_ZHANLING(kfyzFlag`1,718,0)"}));
    const auto d = kfyzFlag::instance();
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
    EXPECT_FALSE(d->visible()) << "hidden while asking";
    // A second talk while the window exists starts nothing.
    talk(flag);
    EXPECT_EQ(calls().size(), 1u);
    answer("1+0");
    EXPECT_TRUE(d->visible() || d->isloading());
    EXPECT_EQ(d->getLabel(3)->text(), starling::utils::BdfManager::globalText("kfsbk", kfyzFlag::kCaptionText));
    EXPECT_EQ(d->m_cProgressbar->maxValue(), kfyzFlag::TIME_MAX);
    // The ticks are called directly and no stage frame runs in between, so the step count is
    // exact: after 89 the bar is still short of TIME_MAX, and the 90th reaches it.
    for (int i = 0; i < 89; ++i) d->onEnterFrame();
    EXPECT_LT(d->progress(), kfyzFlag::TIME_MAX);
    // A second allow changes nothing.
    answer("1+0");
    EXPECT_DOUBLE_EQ(d->progress(), 89 * kfyzFlag::kStep);
    d->onEnterFrame();  // the 90th
    EXPECT_GE(d->progress(), kfyzFlag::TIME_MAX);
    EXPECT_EQ(calls().size(), 1u);
    // The full bar is reported one tick later, on the 91st call. The last number of the call tells
    // the two apart: 0 asks for the capture, 1 reports it done.
    d->onEnterFrame();
    EXPECT_EQ(calls(), (Strings{"KuaFuFIVE_ZHANLING(kfyzFlag`1,718,0)", "KuaFuFIVE_ZHANLING(kfyzFlag,718,1)"}));
    EXPECT_TRUE(d->isDisposed());
    EXPECT_FALSE(kfyzFlag::instance());
    // The test's pointer keeps the closed window alive, so a tick still registered would run in
    // these frames and could send a third call.
    stage.frames(10);
    EXPECT_EQ(calls().size(), 2u) << "the tick went with the window";
}

TEST_F(KfyzFlagCapture, AStepOffTheCellOrARefusalClosesWithNothingSent) {
    auto d = running();
    d->onEnterFrame();
    // The player goes from x 15 to 16, and the next tick notices it and closes the window before
    // any report.
    mp->set_m_nNewMapX(16);
    d->onEnterFrame();
    EXPECT_TRUE(d->isDisposed());
    EXPECT_EQ(calls().size(), 1u) << "the request alone";

    // Only a 0 after the 1 allows the capture. Another number or an empty field refuses it, and as
    // the refusal closes the window, each round needs a new talk.
    for (const char* refusal : {"1+1", "1+7", "1+"}) {
        SCOPED_TRACE(refusal);
        testsupport::forgetScriptCalls();
        talk(flag);
        d = kfyzFlag::instance();
        ASSERT_TRUE(d);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        answer(refusal);
        EXPECT_TRUE(d->isDisposed());
        EXPECT_FALSE(d->running());
        EXPECT_EQ(calls().size(), 1u);
    }
    // Other reply numbers are ignored.
    talk(flag);
    d = kfyzFlag::instance();
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
    d->OnScriptMsg({"2+0"});
    d->OnScriptMsg({});
    EXPECT_FALSE(d->isDisposed());
    EXPECT_FALSE(d->running());
}

TEST_F(KfyzFlagCapture, WithSlowFramesTheTimerFillsTheBarAndTheNextFrameReports) {
    const auto d = running();
    d->onEnterFrame();
    stage.frame(3100);  // one slow frame past the 3000 ms
    // The timer only fills the bar, and the report still needs a tick after that. The loop allows
    // up to five frames for it and stops as soon as the window is gone.
    for (int i = 0; i < 5 && !d->isDisposed(); ++i) stage.frame(1000);
    EXPECT_TRUE(d->isDisposed());
    const Strings c = calls();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[1], "KuaFuFIVE_ZHANLING(kfyzFlag,718,1)");
}

TEST_F(KfyzFlagCapture, AnotherTargetUsesTheStoredFlagAndNoneStoredClosesAtOnce) {
    // Stored by an earlier talk; the flag NPC then leaves sight: the request keeps its type id.
    kfyzFlag::setNpc(flag);
    flag.reset();
    // The ore is given no type id of 718, so the 718 in the request below can only come from the
    // stored flag.
    auto ore = addCreature<creatures::Monster>("9002", 0, 0, 15, 16);
    talk(ore);
    ASSERT_TRUE(kfyzFlag::instance());
    EXPECT_EQ(calls(), (Strings{"KuaFuFIVE_ZHANLING(kfyzFlag`1,718,0)"}));
    kfyzFlag::instance()->Close();
    EXPECT_EQ(kfyzFlag::m_nNpcType, 0) << "the window's end forgets the flag";

    testsupport::forgetScriptCalls();
    // The same talk as before, but closing the window has set the stored type id back to 0, so
    // there is nothing to ask for and no request goes out.
    talk(ore);
    EXPECT_FALSE(kfyzFlag::instance()) << "closed at once";
    EXPECT_TRUE(calls().empty());
}

TEST_F(KfyzFlagCapture, TheBarAsDrawn) {
    const auto d = running();
    // 45 of the 90 steps, so the picture is taken with the bar about half full.
    for (int i = 0; i < 45; ++i) d->onEnterFrame();
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("flag_capture"));
}

}  // namespace
