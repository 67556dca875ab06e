// The wings window's upgrade on the fake clock: the manual step with its press gap, the
// automatic upgrade driven by the answers and its timing (one pending step at a time, nothing
// after a stop or a close), the auto-buy box; and the loading window's bar and hand-over.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3ProgressBar.h"
#include "rt/Clock.h"
#include "starling/events/Event.h"
#include "support/game/ShownNotices.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/godwing/WingsFixture.h"
#include "ui/godwing/godwingSp.h"

namespace {

using ui::godwing::godwingSp;
using wingstest::shenyiDialog;

// The last fields are what the label and bar checks build on: 15 of 100 in the bar, 5000 gold, and
// after the dash the 3 pieces a step costs, which is the 3 in "4/3".
const char* kOpenAnswer = "1+0+2001+2002+15+100+5000-3";
// The last two arguments of these four requests are the auto-buy flag and the automatic flag, in
// that order.
const std::string kManual = "shuxingxitong_shengji(shenyiDialog`2,9,0,0)";
const std::string kManualBuy = "shuxingxitong_shengji(shenyiDialog`2,9,1,0)";
const std::string kAuto = "shuxingxitong_shengji(shenyiDialog`2,9,0,1)";
const std::string kAutoBuy = "shuxingxitong_shengji(shenyiDialog`2,9,1,1)";

class WingUpgrade : public wingstest::WingsFixture {
protected:
    // The window with the open answer shown, the press gap since the clock's start passed.
    std::shared_ptr<shenyiDialog> ready() {
        stage->frame(1000);
        auto d = open();
        d->OnScriptMsg({kOpenAnswer});
        // Drops what opening the window sent, so the tests can compare calls() with exact lists.
        forget();
        return d;
    }
    // Switching the record off and on again empties it and leaves it recording.
    static void forget() {
        ui::lua::LuaScript::keepSentCalls(false);
        ui::lua::LuaScript::keepSentCalls(true);
    }
    // Calls the handler directly with a triggered event, so neither the layout position nor the
    // hit test of a button plays a part.
    static void tap(shenyiDialog& d, void (shenyiDialog::*handler)(rt::Event&)) {
        rt::Event e(starling::events::Event::TRIGGERED);
        (d.*handler)(e);
    }
    // This toggles: a second call on the same window unticks the box. The handler is called by
    // hand after the box has its new state.
    static void tick(shenyiDialog& d) {
        d.getCheckbox(shenyiDialog::kAutoBuyBox)->setSelected(!d.getCheckbox(shenyiDialog::kAutoBuyBox)->selected());
        tap(d, &shenyiDialog::onAutoBuy);
    }
    static const std::vector<std::string>& notices() { return testsupport::shownNotices(); }
};

TEST_F(WingUpgrade, TheButtonSendsOneStepPerGapAndShowsTheBagsCount) {
    const auto d = ready();
    carry(4);
    // The list of notices is shared, so the test checks its growth and not its absolute size.
    const size_t tips = notices().size();
    d->getButton(shenyiDialog::kUpgradeBtn)->onClick();
    EXPECT_EQ(calls(), std::vector<std::string>{kManual});
    EXPECT_EQ(label(*d, shenyiDialog::kMaterial), "<font color='#ffcc00'>4/3</font>");
    // Within the gap: a notice and nothing sent.
    stage->frame(500);
    d->getButton(shenyiDialog::kUpgradeBtn)->onClick();
    EXPECT_EQ(calls(), std::vector<std::string>{kManual});
    ASSERT_EQ(notices().size(), tips + 1);
    EXPECT_EQ(notices().back(), starling::utils::BdfManager::globalText("system", 240));
    // After it, with the box ticked; ticking it with the automatic upgrade off sends nothing.
    stage->frame(600);
    // By now 1100 ms have passed since the accepted press, but only 600 since the refused one.
    tick(*d);
    EXPECT_EQ(calls(), std::vector<std::string>{kManual});
    // carry sets the count and does not add to it: 2 after 4 shows as 2/3.
    carry(2);
    d->getButton(shenyiDialog::kUpgradeBtn)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{kManual, kManualBuy}));
    // Two pieces for a cost of three turn the label from yellow to red, yet the request still goes
    // out, with the buy flag set.
    EXPECT_EQ(label(*d, shenyiDialog::kMaterial), "<font color='#ff3300'>2/3</font>");
    EXPECT_FALSE(autoLook(*d));
}

TEST_F(WingUpgrade, TheAutomaticUpgradeFollowsTheAnswers) {
    const auto d = ready();
    tap(*d, &shenyiDialog::__autojingjie);
    EXPECT_TRUE(d->m_bAutoG);
    EXPECT_TRUE(autoLook(*d));
    EXPECT_EQ(calls(), std::vector<std::string>{kAuto});
    // Each answer with 1 brings the next request a second after the previous one at the soonest.
    std::vector<int64_t> at{rt::nowMs64()};
    for (int i = 0; i < 3; ++i) {
        // The answer comes 100 ms after the request, well inside the gap, so the next request has
        // to be held back.
        stage->frame(100);
        d->OnScriptMsg({"2+0+" + std::to_string(20 + i) + "+100+1"});
        const size_t before = calls().size();
        // The limit of 200 frames, about 3.2 seconds, turns a request that never comes into a
        // failed assertion instead of an endless loop.
        for (int f = 0; f < 200 && calls().size() == before; ++f) stage->frame(16);
        ASSERT_EQ(calls().size(), before + 1);
        EXPECT_EQ(calls().back(), kAuto);
        at.push_back(rt::nowMs64());
        EXPECT_GE(at.back() - at[at.size() - 2], shenyiDialog::kAutoGapMs);
    }
    // The answers carried 20, 21 and 22; the bar keeps the last.
    EXPECT_EQ(d->m_cExpbar->value(), 22);
    // "+0" stops it; one tap starts it again at once.
    d->OnScriptMsg({"2+0+30+100+0"});
    EXPECT_FALSE(d->m_bAutoG);
    EXPECT_FALSE(autoLook(*d));
    forget();
    // Lets the gap since the last automatic request pass; a restart inside it would be scheduled
    // and not sent at once.
    stage->frame(1000);
    tap(*d, &shenyiDialog::__autojingjie);
    EXPECT_EQ(calls(), std::vector<std::string>{kAuto});
    EXPECT_TRUE(autoLook(*d));
    // 77 stops it.
    d->OnScriptMsg({"77"});
    EXPECT_FALSE(d->m_bAutoG);
    EXPECT_FALSE(autoLook(*d));
}

// The automatic upgrade's timing: each case's actions at their times (ms from the first), then
// three seconds of frames; the automatic requests sent, with their times.
TEST_F(WingUpgrade, AutomaticTiming) {
    struct Sent {
        std::string text;
        int64_t at;
    };
    struct Ctx {
        std::shared_ptr<shenyiDialog> d;
    };
    using Act = std::function<void(Ctx&)>;
    // Times count from the start of the case and must ascend, because the loop below takes the
    // steps strictly in order.
    struct Step {
        int64_t at;
        Act act;
    };
    const Act toggle = [](Ctx& c) { tap(*c.d, &shenyiDialog::__autojingjie); };
    const Act goOn = [](Ctx& c) { c.d->OnScriptMsg({"2+0+20+100+1"}); };
    const Act tickBox = [](Ctx& c) { tick(*c.d); };
    const Act close = [](Ctx& c) { c.d->onClose(); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Each request after the first: its text and the least and most time since the first.
        std::vector<std::string> sent;
        // Both bounds apply to all requests listed in sent; with an empty list they are not read.
        int64_t least, most;
    };
    // In the first case the second start at about 200 is tried again at 400, 800 and 1600. The
    // first two are still within a second of the request at 0. Steps and retries fall on 16 ms
    // frames, so a step due at 100 runs at 112; the upper bound of 1800 leaves room for that
    // drift.
    const Case cases[] = {
        // The second start schedules; the retries wait 200, 400, 800 ms: the one at 1600 sends.
        {"on, off, on within a second", {{0, toggle}, {100, toggle}, {200, toggle}}, {kAuto}, 1000, 1800},
        {"off while a retry waits", {{0, toggle}, {100, goOn}, {300, toggle}}, {}, 0, 0},
        {"auto-buy ticked while it runs", {{0, toggle}, {100, tickBox}, {200, goOn}}, {kAutoBuy}, 1000, 1800},
        {"the window closed while it runs", {{0, toggle}, {100, goOn}, {200, close}}, {}, 0, 0},
        {"closed and opened again within the second",
         {{0, toggle}, {100, goOn}, {200, close}, {300, [this](Ctx& c) { c.d = ready(); }}},
         {},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ctx ctx{ready()};
        const int64_t start = rt::nowMs64();
        std::vector<Sent> sent;
        size_t seen = 0;
        auto collect = [&] {
            const auto now = calls();
            for (; seen < now.size(); ++seen)
                if (now[seen].rfind("shuxingxitong_shengji", 0) == 0) sent.push_back({now[seen], rt::nowMs64() - start});
        };
        size_t next = 0;
        while (rt::nowMs64() - start < 3000 + c.steps.back().at) {
            // Due steps run before the frame moves the clock, so the step at 0 sends at exactly 0,
            // as checked below.
            while (next < c.steps.size() && rt::nowMs64() - start >= c.steps[next].at) {
                c.steps[next++].act(ctx);
                collect();
            }
            stage->frame(16);
            collect();
        }
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].text, kAuto);
        EXPECT_EQ(sent[0].at, 0);
        // Fatal, because the loop below indexes sent by the expected list.
        ASSERT_EQ(sent.size(), c.sent.size() + 1);
        for (size_t i = 0; i < c.sent.size(); ++i) {
            EXPECT_EQ(sent[i + 1].text, c.sent[i]);
            EXPECT_GE(sent[i + 1].at, c.least);
            EXPECT_LE(sent[i + 1].at, c.most);
        }
        // A case that ends with its window closed has no instance and skips this. In the auto-buy
        // case the upgrade is still on, waiting for an answer, but no request may be left
        // scheduled.
        if (const auto d = shenyiDialog::instance()) {
            EXPECT_FALSE(d->autoPending());
            d->Close();
        }
        forget();
    }
}

TEST_F(WingUpgrade, RunningGolden) {
    const auto d = ready();
    tap(*d, &shenyiDialog::__autojingjie);
    still(*d);
    EXPECT_TRUE(stage->matchesReference("wings_auto"));
}

class WingsLoading : public WingUpgrade {
protected:
    // The loading window shown by the server's command, its layout bound.
    std::shared_ptr<godwingSp> command() {
        Kelb_Main::ClientMapchangeComplete = true;
        ui::lua::LuaScript::script("opendialog`specialshenyidialog");
        const auto w = godwingSp::instance();
        // A fatal gtest assertion cannot be used in a function that returns a value, hence the
        // soft check, the null return and the ASSERT_TRUE in the callers.
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        // The layout is bound some frames after the command; listening() tells when, and 300
        // frames is the limit.
        for (int i = 0; i < 300 && !w->listening(); ++i) stage->frame();
        EXPECT_TRUE(w->listening());
        return w;
    }
};

TEST_F(WingsLoading, TheBarFillsThenTheWingsWindowTakesOver) {
    // Hidden first, so that the panel showing later can be put down to the hand-over.
    ui::control::getme()->setBGpanelVisible(false, 1);
    // The second round shows that a finished run leaves nothing behind: the bar starts at 0 again
    // and no request is on record.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const auto w = command();
        ASSERT_TRUE(w);
        const auto bar = w->getProgressbar(godwingSp::kBar);
        EXPECT_EQ(w->bar, 0);
        EXPECT_EQ(bar->text(), "");
        // The bar gains 2 a frame, so it is full after 50 frames.
        for (int v = 2; v <= 100; v += 2) {
            stage->frame();
            ASSERT_EQ(bar->value(), v);
            ASSERT_FALSE(ui::control::showBGPanel);
        }
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(calls().empty());
        // The full bar stays up for one frame; the hand-over comes with frame 51.
        stage->frame();
        EXPECT_TRUE(ui::control::showBGPanel);
        EXPECT_EQ(calls(), std::vector<std::string>{"shuxingxitong_minabandakai(shenyiDialog`1,9)"});
        EXPECT_FALSE(godwingSp::instance());
        // The test's own pointer keeps the loading window alive after instance() has let go of it.
        EXPECT_TRUE(w->closed());
        const auto d = shenyiDialog::instance();
        ASSERT_TRUE(d);
        // The wings window exists before its layout is bound, and m_cExpbar stays null until then.
        for (int i = 0; i < 300 && !d->m_cExpbar; ++i) stage->frame();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->x(), static_cast<int>((Kelb_Main::StageWidth - d->width()) / 2));
        EXPECT_EQ(d->y(), static_cast<int>((Kelb_Main::StageHeight - d->height()) / 2));
        ui::control::getme()->ClosethisDialog(d);
        // Without this the next round's check for an empty record would find this round's open
        // request.
        forget();
    }
}

TEST_F(WingsLoading, AWingsWindowThatCannotBeBuiltGivesTheAlert) {
    // Without its layout file the wings window cannot be built; the assertion makes sure the file
    // was there to remove.
    ASSERT_TRUE(std::filesystem::remove(dir.file("app/assets/ui/godwingnew.Xml")));
    ui::control::getme()->setBGpanelVisible(false, 1);
    const auto w = command();
    ASSERT_TRUE(w);
    // 50 frames fill the bar and one more tries the hand-over.
    stage->frames(51);
    EXPECT_FALSE(shenyiDialog::instance());
    EXPECT_FALSE(godwingSp::instance());
    EXPECT_FALSE(w->listening());
    EXPECT_FALSE(ui::control::showBGPanel);
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, starling::utils::BdfManager::globalText("system", 213));
    // Guards the comparison above, which would also hold if the text were missing and both sides
    // were empty.
    EXPECT_NE(ui::alertdialogmanager::current()->title, "");
}

TEST_F(WingsLoading, LoadingGolden) {
    const auto w = command();
    ASSERT_TRUE(w);
    stage->frames(25);
    // 25 frames at 2 each; a wrong bar value stops the test before the picture is compared.
    ASSERT_EQ(w->bar, 50);
    EXPECT_TRUE(stage->matchesReference("wings_loading"));
}

}  // namespace
