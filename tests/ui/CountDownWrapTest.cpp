// Every window that counts down (or up) on the clock, started fresh and started 10 s before
// getTimer() wraps to negative: 12 s later both show the same text, the one of 588 s left of 600
// (12 s for a count-up). Before the count-downs shared the 64-bit clock, the runs across the wrap
// showed 1193 hours, ended at once, stopped ticking or overflowed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Label.h"
#include "gamemap.h"
#include "starling/text/TextField.h"
#include "rt/Clock.h"
#include "rt/FakeClock.h"
#include "rt/Text.h"
#include "support/ActivityMapLayouts.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "support/game/HudReplies.h"
#include "ui/active/active_jianianhuainfo.h"
#include "ui/active/active_zhengfenginfo.h"
#include "ui/active/yunexplvlDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/jialanshengdian/jialanshendianPanel.h"
#include "ui/jialanshengdian/jlsdDialog.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/sbk/KfyzFighting.h"
#include "ui/sbk/KfyzMatching.h"
#include "ui/seafantasy/CanghaiDialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"

namespace {

class CountDownWrap;

// One window: how its count-down starts and ends, where its text is read, and the text 12 s on
// (or 11 s on, for the windows that redraw once a second on their own beat; "" for a window that
// redraws more rarely).
struct Window {
    const char* name;
    std::function<void(CountDownWrap&)> start;
    std::function<std::string(CountDownWrap&)> text;
    std::function<void()> close;
    const char* after12s;
    const char* after11s;
};

template <class D>
std::function<void()> closer() {
    return [] {
        if (const auto d = D::instance()) d->Close();
    };
}

class CountDownWrap : public shelltest::Shell, public ::testing::WithParamInterface<Window> {
public:
    void SetUp() override {
        Shell::SetUp();
        loadAtlases();
        testsupport::installHudLayout(dir);
        testsupport::installActivityMapLayouts(dir);
        for (const char* layout : {"fbInfo", "ui_tontiantainfo", "ui_jlsd", "jialanshendianPanel", "kfyzFighting",
                                   "kfyzMatching", "yunexpdialog", "canghaihuanjing"})
            testsupport::installKitLayout(dir, layout);
        shelltest::loadTable(dir, "clientdb_canghai_tbl", testsupport::hudKitSource("assets/tables/clientdb_canghai_tbl.csv"));
        startGame();
        Kelb_Main::getme()->continueInit();
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"actmaps.json", "ui.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        hud = ui::control::getme();
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        if (hud) hud->closeActiveWicket();
        Shell::TearDown();
    }

    // The kit's atlases, loaded again after the clock's jump has let the unused ones go.
    void loadAtlases() {
        loadKit({"ui_base", "ui_control", "ui_active", "ui_tongtiantar", "ui_copy", "ui_bigpic", "ui_kfyz", "ui_kfyzfight",
                 "ui_alert", "ui_seafantasy", "itemicons"},
                {"adobeblack"});
    }
    template <class D>
    std::shared_ptr<D> laidOut() {
        auto d = D::getme();
        d->setVisible(true);
        // An atlas let go while the clock jumped loads again on the loader's thread.
        EXPECT_TRUE(testsupport::waitFor(stage.driver(), [&] { return d->nComplete; })) << "laid out";
        return d;
    }
    template <class D>
    static std::string label(int id) {
        const auto d = D::instance();
        const auto l = d ? d->getLabel(id) : nullptr;
        return l ? l->text() : "(none)";
    }
    // The window's text twelve whole seconds after its start, then the window closed.
    std::string twelveSecondsOn(const Window& w) {
        w.start(*this);
        stage.frames(24, 500);
        stage.frames(130, 1);  // a few short frames for the windows that redraw now and then
        const std::string text = w.text(*this);
        w.close();
        stage.frames(2);
        return text;
    }

    std::shared_ptr<ui::control> hud;
};

const Window kWindows[] = {
    {"MainScreen", [](CountDownWrap&) { hudtest::reply("58+600"); },
     [](CountDownWrap& t) { return t.hud->getLabel(401)->text(); }, [] { hudtest::reply("58"); }, "00:09:48", "00:09:48"},
    {"Contest",
     [](CountDownWrap& t) {
         t.laidOut<ui::active::active_zhengfenginfo>();
         hudtest::reply("20+600+1+1");
     },
     [](CountDownWrap&) { return CountDownWrap::label<ui::active::active_zhengfenginfo>(7); },
     closer<ui::active::active_zhengfenginfo>(), "09:48", "09:49"},
    {"Sanctuary",
     [](CountDownWrap& t) {
         t.laidOut<ui::jialanshengdian::jialanshendianPanel>();
         hudtest::reply("55+600+x");
     },
     [](CountDownWrap&) { return CountDownWrap::label<ui::jialanshengdian::jialanshendianPanel>(11); },
     closer<ui::jialanshengdian::jialanshendianPanel>(), "09:48", "09:49"},
    {"Carnival", [](CountDownWrap& t) { t.laidOut<ui::active::active_jianianhuainfo>()->OnScriptMsg({"1+10"}); },
     [](CountDownWrap&) { return CountDownWrap::label<ui::active::active_jianianhuainfo>(14); },
     closer<ui::active::active_jianianhuainfo>(), "10分钟", "10分钟"},
    {"Dungeon", [](CountDownWrap& t) { t.laidOut<ui::copy::FBInfoDialog>()->setInfo(600, ""); },
     [](CountDownWrap&) { return CountDownWrap::label<ui::copy::FBInfoDialog>(14); }, closer<ui::copy::FBInfoDialog>(),
     "00:09:48", "00:09:48"},
    {"SeaRealm",
     [](CountDownWrap& t) {
         gamemap::getme()->m_nMapID = 201;  // a realm map of the sea-realm table
         t.laidOut<ui::seafantasy::CanghaiDialog>();
         hudtest::reply("52+3+10+600+0");
     },
     [](CountDownWrap&) { return CountDownWrap::label<ui::seafantasy::CanghaiDialog>(10); },
     closer<ui::seafantasy::CanghaiDialog>(), "00:09:48", "00:09:48"},
    {"SkyTower",
     [](CountDownWrap& t) {
         t.laidOut<ui::tongtiantar::tongtianinfoDailog>()->setInfo(rt::split("18+x+600+20+20+1+a=3+5", "+"));
     },
     [](CountDownWrap&) { return CountDownWrap::label<ui::tongtiantar::tongtianinfoDailog>(12); },
     closer<ui::tongtiantar::tongtianinfoDailog>(), "09:48", "09:48"},
    {"BattleBoard", [](CountDownWrap& t) { t.laidOut<ui::sbk::KfyzFighting>(); },
     [](CountDownWrap&) { return CountDownWrap::label<ui::sbk::KfyzFighting>(21); }, closer<ui::sbk::KfyzFighting>(),
     "00:09:48", "00:09:48"},
    {"BattleMatching", [](CountDownWrap& t) { t.laidOut<ui::sbk::KfyzMatching>()->start(); },
     [](CountDownWrap&) { return CountDownWrap::label<ui::sbk::KfyzMatching>(ui::sbk::KfyzMatching::kTimeLabel); },
     closer<ui::sbk::KfyzMatching>(), "00:12", "00:12"},
    {"ExpRefining", [](CountDownWrap& t) { t.laidOut<ui::active::yunexplvlDialog>()->OnScriptMsg({"1+2+5000+300+600"}); },
     [](CountDownWrap&) {
         return CountDownWrap::label<ui::active::yunexplvlDialog>(ui::active::yunexplvlDialog::kTimeLabel);
     },
     // It redraws on every 61st pass of the stage timer: its text is the one of that pass.
     closer<ui::active::yunexplvlDialog>(), "", ""},
    {"AlertBox",
     [](CountDownWrap&) { ui::alertdialogmanager::setAlertDialog(nullptr, "标题", "确定", {}, "", {}, 1, 600, "后关闭"); },
     [](CountDownWrap&) {
         const auto label = ui::alertdialogmanager::label();
         if (!label) return std::string("(closed)");
         // The time between the first tag and the next (the tags' sizes follow the screen's scale).
         const std::string text = label->m_TextField()->text();
         const size_t from = text.find('>') + 1;
         return text.substr(from, text.find(" <font") - from);
     },
     [] { ui::alertdialogmanager::close(); }, "9分钟48秒", "9分钟48秒"},
};

TEST_P(CountDownWrap, TwelveSecondsOnTheTextAcrossTheWrapIsTheTextFromAFreshClock) {
    const Window& w = GetParam();
    const std::string fresh = twelveSecondsOn(w);
    if (*w.after12s) {
        EXPECT_TRUE(fresh == w.after12s || fresh == w.after11s) << fresh;
    } else {
        EXPECT_EQ(fresh.substr(0, 4), "00:0") << fresh;
    }
    // 10 s before getTimer() turns negative: the twelve seconds cross the wrap.
    stage.driver().clock().set(rt::FakeClock::kNearWrap - 9000);
    stage.frames(2);
    loadAtlases();
    const std::string across = twelveSecondsOn(w);
    EXPECT_LT(rt::getTimer(), 0) << "the clock has wrapped";
    EXPECT_EQ(across, fresh);
}

INSTANTIATE_TEST_SUITE_P(Windows, CountDownWrap, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

}  // namespace
