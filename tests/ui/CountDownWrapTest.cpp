// Every window that counts down (or up) on the clock, started fresh and started 10 s before
// getTimer() wraps to negative: 12 s later both show the same text, the one of 588 s left of 600
// (12 s for a count-up). Before the count-downs shared the 64-bit clock, the runs across the wrap
// showed 1193 hours, ended at once, stopped ticking or overflowed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Label.h"
#include "starling/text/TextField.h"
#include "rt/Clock.h"
#include "rt/FakeClock.h"
#include "rt/Text.h"
#include "support/ActivityMapLayouts.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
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
#include "ui/tongtiantar/tongtianinfoDailog.h"

namespace {

class CountDownWrap;

// One window: how its count-down starts, where its text is read, and the text 12 s on.
struct Window {
    const char* name;
    std::function<void(CountDownWrap&)> start;
    std::function<std::string(CountDownWrap&)> text;
    const char* after12s;
};

class CountDownWrap : public shelltest::Shell, public ::testing::WithParamInterface<std::tuple<Window, bool>> {
public:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_active", "ui_tongtiantar", "ui_copy", "ui_bigpic", "ui_kfyz", "ui_kfyzfight",
                 "ui_alert", "itemicons"},
                {"adobeblack"});
        testsupport::installHudLayout(dir);
        testsupport::installActivityMapLayouts(dir);
        for (const char* layout : {"fbInfo", "ui_tontiantainfo", "ui_jlsd", "jialanshendianPanel", "kfyzFighting",
                                   "kfyzMatching", "yunexpdialog"})
            testsupport::installKitLayout(dir, layout);
        startGame();
        Kelb_Main::getme()->continueInit();
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"actmaps.json", "ui.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        hud = ui::control::getme();
        // 10 s before the wrap, or as the fixture left the clock (near 0).
        if (std::get<1>(GetParam())) stage.driver().clock().set(rt::FakeClock::kNearWrap - 9000);
        stage.frames(2);
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        if (hud) hud->closeActiveWicket();
        Shell::TearDown();
    }

    template <class D>
    std::shared_ptr<D> laidOut() {
        auto d = D::getme();
        d->setVisible(true);
        for (int i = 0; i < 50 && !d->nComplete; ++i) stage.frame();
        return d;
    }
    template <class D>
    static std::string label(int id) {
        const auto d = D::instance();
        const auto l = d ? d->getLabel(id) : nullptr;
        return l ? l->text() : "(none)";
    }

    std::shared_ptr<ui::control> hud;
};

const Window kWindows[] = {
    {"MainScreen", [](CountDownWrap&) { hudtest::reply("58+600"); },
     [](CountDownWrap& t) { return t.hud->getLabel(401)->text(); }, "00:09:48"},
    {"Contest",
     [](CountDownWrap& t) {
         t.laidOut<ui::active::active_zhengfenginfo>();
         hudtest::reply("20+600+1+1");
     },
     [](CountDownWrap&) { return CountDownWrap::label<ui::active::active_zhengfenginfo>(7); }, "09:48"},
    {"Sanctuary",
     [](CountDownWrap& t) {
         t.laidOut<ui::jialanshengdian::jialanshendianPanel>();
         hudtest::reply("55+600+x");
     },
     [](CountDownWrap&) { return CountDownWrap::label<ui::jialanshengdian::jialanshendianPanel>(11); }, "09:48"},
    {"Carnival", [](CountDownWrap& t) { t.laidOut<ui::active::active_jianianhuainfo>()->OnScriptMsg({"1+10"}); },
     [](CountDownWrap&) { return CountDownWrap::label<ui::active::active_jianianhuainfo>(14); }, "10分钟"},
    {"Dungeon", [](CountDownWrap& t) { t.laidOut<ui::copy::FBInfoDialog>()->setInfo(600, ""); },
     [](CountDownWrap&) { return CountDownWrap::label<ui::copy::FBInfoDialog>(14); }, "00:09:48"},
    {"SkyTower",
     [](CountDownWrap& t) {
         t.laidOut<ui::tongtiantar::tongtianinfoDailog>()->setInfo(rt::split("18+x+600+20+20+1+a=3+5", "+"));
     },
     [](CountDownWrap&) { return CountDownWrap::label<ui::tongtiantar::tongtianinfoDailog>(12); }, "09:48"},
    {"BattleBoard", [](CountDownWrap& t) { t.laidOut<ui::sbk::KfyzFighting>(); },
     [](CountDownWrap&) { return CountDownWrap::label<ui::sbk::KfyzFighting>(21); }, "00:09:48"},
    {"BattleMatching", [](CountDownWrap& t) { t.laidOut<ui::sbk::KfyzMatching>()->start(); },
     [](CountDownWrap&) { return CountDownWrap::label<ui::sbk::KfyzMatching>(ui::sbk::KfyzMatching::kTimeLabel); },
     "00:12"},
    {"ExpRefining", [](CountDownWrap& t) { t.laidOut<ui::active::yunexplvlDialog>()->OnScriptMsg({"1+2+5000+300+600"}); },
     [](CountDownWrap&) {
         return CountDownWrap::label<ui::active::yunexplvlDialog>(ui::active::yunexplvlDialog::kTimeLabel);
     },
     "00:09:48"},
    {"AlertBox",
     [](CountDownWrap&) { ui::alertdialogmanager::setAlertDialog(nullptr, "标题", "确定", {}, "", {}, 1, 600, "后关闭"); },
     [](CountDownWrap&) {
         const auto label = ui::alertdialogmanager::label();
         if (!label) return std::string("(closed)");
         const std::string text = label->m_TextField()->text();
         return text.substr(0, text.find(" <font"));
     },
     "<font color='#74e60e' size='26'>9分钟48秒"},
};

TEST_P(CountDownWrap, TwelveSecondsOnTheTextIsTheSameAsFromAFreshClock) {
    const Window& w = std::get<0>(GetParam());
    w.start(*this);
    // Twelve whole seconds, then a few short frames for the windows that redraw now and then.
    stage.frames(12, 1000);
    stage.frames(130, 1);
    if (std::get<1>(GetParam())) {
        EXPECT_LT(rt::getTimer(), 0) << "the clock has wrapped";
    }
    EXPECT_EQ(w.text(*this), w.after12s) << w.name;
}

INSTANTIATE_TEST_SUITE_P(Windows, CountDownWrap, ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Window, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "AcrossTheWrap" : "FromAFreshClock");
                         });

}  // namespace
