// The sanctuary's windows on the shell's headless stage with the kit's layouts and texts: the NPC
// window's replies, exchanges, slides and the count-down's label; the panel's count-down, folding,
// leave call and its place in the main screen's count-down reply.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/DynamicObject.h"
#include "rt/Value.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/game/HudReplies.h"
#include "support/Wait.h"
#include "ui/control.h"
#include "ui/jialanshengdian/jialanshendianPanel.h"
#include "ui/jialanshengdian/jlsdDialog.h"
#include "ui/login/NewselectserverDialog.h"

namespace {

using ui::jialanshengdian::jialanshendianPanel;
using ui::jialanshengdian::jlsdDialog;
using Strings = std::vector<std::string>;

// Drives the two sanctuary windows by script replies, button clicks and stage frames, then reads
// back labels, positions and the recorded script calls. Replies go either straight into a window's
// OnScriptMsg or through the main screen with hudtest::reply. The windows are reached through
// static accessors, so the fixture closes whatever a test leaves open before the shell goes down.
// Expected wording comes from the same text table the windows use, so the checks hold which value
// lands in which label rather than the wording.
std::string text(int id) { return starling::utils::BdfManager::globalText("jlsd_str", id); }
// The value goes in as a string even for numbers, so "f1" and "5" take the same path through the
// format.
std::string formatted(int id, const char* v) { return starling::utils::sprintf(text(id), rt::Value(std::string(v))); }

class Sanctuary : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_active"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"ui_jlsd", "jialanshendianPanel"}) testsupport::installKitLayout(dir, layout);
        startGame();
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"events.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        ui::control::getme();
        // Drops the calls recorded during start-up, so calls() holds just what the test itself
        // causes.
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        // instance() is null for a window that was not opened or has already closed, hence the
        // check in the loop.
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{jlsdDialog::instance(), jialanshendianPanel::instance()})
            if (d) d->Close();
        Shell::TearDown();
    }
    template <class D>
    std::shared_ptr<D> laidOut() {
        auto d = D::getme();
        d->setVisible(true);
        // Labels and buttons are looked up after nComplete; each turn of the wait draws one frame
        // so that loading can go on.
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        return d;
    }
    static Strings calls() { return testsupport::sentScriptCalls(); }
    // Steps of 10 ms with integer division, so n should be a multiple of ten: ms(170) is 17
    // frames.
    void ms(int n) { stage.frames(n / 10, 10); }
};

TEST_F(Sanctuary, TheNpcWindowFillsItsCountsFromTheOpeningAndTheExchangesChangeOnlyTheMainValue) {
    const auto d = laidOut<jlsdDialog>();
    EXPECT_EQ(d->getLabel(1)->text(), text(3));
    // Named fields show the mapping, which is not in order: f1 goes to label 8, f6 to 14, f5 to
    // 15, f3 to 4 and f8 to 6.
    d->OnScriptMsg({"4+f1+f2+f3+f4+f5+f6+f7+f8"});
    EXPECT_EQ(d->getLabel(8)->text(), formatted(5, "f1"));
    EXPECT_EQ(d->getLabel(14)->text(), formatted(6, "f6"));
    EXPECT_EQ(d->getLabel(15)->text(), formatted(6, "f5"));
    EXPECT_EQ(d->getLabel(4)->text(), text(7) + "xf3");
    EXPECT_EQ(d->getLabel(6)->text(), text(8) + "xf8");
    // Exchanges' answers touch label 8 only; other commands and a short reply 4 change nothing
    // they do not name, and missing fields read "".
    d->OnScriptMsg({"2+5"});
    EXPECT_EQ(d->getLabel(8)->text(), formatted(5, "5"));
    EXPECT_EQ(d->getLabel(14)->text(), formatted(6, "f6"));
    for (const char* ignored : {"5+9", "0+9", "x+9", ""}) {
        d->OnScriptMsg({ignored});
        EXPECT_EQ(d->getLabel(8)->text(), formatted(5, "5")) << ignored;
    }
    // No argument at all, unlike the empty string above; the reply after it shows that the window
    // still takes commands.
    d->OnScriptMsg({});
    d->OnScriptMsg({"4+7"});
    EXPECT_EQ(d->getLabel(8)->text(), formatted(5, "7"));
    // The eighth field is missing, so the old f8 gives way to the bare prefix and "x".
    EXPECT_EQ(d->getLabel(6)->text(), text(8) + "x");

    // The button ids run down while the exchange numbers run up: 12 asks for exchange 1, 10 for
    // exchange 3.
    const struct {
        int button;
        const char* call;
    } exchanges[] = {{12, "JiaLanshengdian_Duihuan(jlsdDialog`1,1)"},
                     {11, "JiaLanshengdian_Duihuan(jlsdDialog`2,2)"},
                     {10, "JiaLanshengdian_Duihuan(jlsdDialog`3,3)"}};
    for (const auto& x : exchanges) {
        testsupport::forgetScriptCalls();
        d->getButton(x.button)->onClick();
        EXPECT_EQ(calls(), Strings{x.call});
    }
}


TEST_F(Sanctuary, TheNpcWindowSlidesInAndOutAndClosesAtTheEnd) {
    const auto d = laidOut<jlsdDialog>();
    // Longer than the slide-in, which has to rest at 0,0 before the close button starts the way
    // out.
    ms(300);
    EXPECT_EQ(d->x(), 0);
    EXPECT_EQ(d->y(), 0);
    d->getButton(13)->onClick();
    EXPECT_TRUE(d->isclosing);
    EXPECT_TRUE(d->visible()) << "stays drawn while it slides out";
    ms(300);
    EXPECT_FALSE(d->isclosing);
    // The test's own pointer d keeps the object readable after instance() has let it go.
    EXPECT_EQ(jlsdDialog::instance(), nullptr) << "closed at the end of the slide";
}

TEST_F(Sanctuary, TheCountDownReplyNeedsTheOpenPanelAndWritesTheNpcWindowsValue) {
    hudtest::reply("55+90+12");
    EXPECT_EQ(jialanshendianPanel::instance(), nullptr);
    EXPECT_EQ(jlsdDialog::instance(), nullptr);
    const auto p = laidOut<jialanshendianPanel>();
    hudtest::reply("55+90+12");
    // The second field is the seconds left and is taken at once; the third, 12, is meant for the
    // NPC window.
    EXPECT_EQ(p->timerem, 90);
    // The NPC window is built hidden and gets the text once laid out.
    const auto d = jlsdDialog::getme();
    EXPECT_FALSE(d->visible());
    // Waits by hand because laidOut would make the window visible, and this one has to stay
    // hidden.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
    ASSERT_TRUE(d->getLabel(8));
    EXPECT_EQ(d->getLabel(8)->text(), "12");
    hudtest::reply("55+30");
    // Differs from the window's own reply 4, where a missing field reads "".
    EXPECT_EQ(d->getLabel(8)->text(), "null") << "a reply without the third field";
    EXPECT_EQ(p->timerem, 30);
}

TEST_F(Sanctuary, ThePanelCountsDownAsMinutesAndSeconds) {
    // Minutes are not carried into hours, so 6000 s gives 100:00, and a negative time shows as
    // zero.
    const struct {
        int seconds;
        const char* shown;
    } cases[] = {{65, "01:05"}, {0, "00:00"}, {-3, "00:00"}, {3599, "59:59"}, {6000, "100:00"}, {59, "00:59"}};
    const auto p = laidOut<jialanshendianPanel>();
    for (const auto& c : cases) {
        p->settimeinfo(c.seconds);
        EXPECT_EQ(p->getLabel(11)->text(), c.shown) << c.seconds;
    }
    // settime starts the running count, while settimeinfo above only writes the label. After 30
    // frames of 1000 ms, 90 - 30 leaves 60 s, shown as 01:00.
    p->settime(90);
    stage.frames(30, 1000);
    // Called directly so the label shows the present moment whatever the phase of the one-second
    // tick.
    p->Update(nullptr);
    EXPECT_EQ(p->getLabel(11)->text(), "01:00") << "30 s on";
    stage.frames(2, 1000);
    EXPECT_NE(p->getLabel(11)->text(), "01:00") << "the one-second tick reads the clock anew";
    // 132 s have now passed since settime(90), well beyond the end.
    stage.frames(100, 1000);
    EXPECT_EQ(p->getLabel(11)->text(), "00:00") << "stays at zero";
}

TEST_F(Sanctuary, ThePanelFoldsByItsBlocksPlaceUnfoldsByItsStripAndLeaves) {
    const auto p = laidOut<jialanshendianPanel>();
    EXPECT_EQ(p->getLabel(5)->text(), text(0));
    const auto info = p->getPanel(1);
    const auto toggle = p->getButton(4);
    const auto strip = p->getPanel(7);
    toggle->onClick();
    ms(170);
    EXPECT_EQ(info->x(), -271);
    EXPECT_EQ(toggle->x(), 0);
    EXPECT_EQ(toggle->getImageURL(), "jialaninfo_rBtn");
    EXPECT_TRUE(strip->visible());
    toggle->onClick();
    ms(170);
    EXPECT_EQ(info->x(), 0);
    EXPECT_EQ(toggle->x(), 217);
    EXPECT_EQ(toggle->getImageURL(), "jialaninfo_lBtn");
    EXPECT_FALSE(strip->visible());
    // Folded once more, so that the strip rather than the button does the unfolding this time.
    toggle->onClick();
    ms(170);
    strip->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    ms(170);
    EXPECT_EQ(info->x(), 0);

    p->getButton(9)->onClick();
    // The whole list is compared, so this also shows that folding and unfolding sent no call.
    EXPECT_EQ(calls(), Strings{"JiaLanshengdian_Leave()"});
    EXPECT_TRUE(p->visible()) << "the panel itself does not change";
}

TEST_F(Sanctuary, ADisposedPanelTicksNoMore) {
    const auto p = laidOut<jialanshendianPanel>();
    p->settimeinfo(42);
    p->Close();
    // Three tick periods after the close; a tick still running would reach a disposed panel here.
    stage.frames(3, 1000);
    EXPECT_TRUE(p->isDisposed());
}

TEST_F(Sanctuary, TheWindowsAsDrawn) {
    const auto d = laidOut<jlsdDialog>();
    d->OnScriptMsg({"4+120+0+3+0+2+5+0+7"});
    ms(300);
    EXPECT_TRUE(stage.matchesReference("sanctuary_npc_window"));
    d->Close();
    const auto p = laidOut<jialanshendianPanel>();
    p->settime(754);
    stage.frames(3);
    // Writes 12:34 (12 * 60 + 34) afresh, so the time taken by the three frames cannot alter the
    // picture.
    p->settimeinfo(754);
    EXPECT_TRUE(stage.matchesReference("sanctuary_panel"));
}

TEST_F(Sanctuary, ThePanelGoesWithItsMap) {
    // Both rows carry the same name, so param16 alone decides whether the panel opens or goes.
    const auto row = [](bool sanctuary) {
        auto o = rt::DynamicObject::make();
        o->set("name", rt::Value("sanctuary"));
        if (sanctuary) o->set("param16", rt::Value("1"));
        return rt::Value(o);
    };
    ui::control::getme()->special_mapUI_Fun(row(true));
    ASSERT_TRUE(jialanshendianPanel::instance());
    EXPECT_TRUE(jialanshendianPanel::instance()->visible());
    ui::control::getme()->special_mapUI_Fun(row(false));
    EXPECT_EQ(jialanshendianPanel::instance(), nullptr) << "gone back in town";
}

}  // namespace
