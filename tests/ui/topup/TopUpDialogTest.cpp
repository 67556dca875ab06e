// The recharge gift windows built from the kit's layout "firstAndDailyTopUp" on the shell's
// headless stage: the first-recharge package kept from the main screen's reply, its states,
// claim and closing; the daily tiers with the kit's "clientdb_dailyCharge_tbl" rows (the tier on
// show, its buttons, value picture and missing amount), the kept tier lists and the static
// questions the main screen asks; both windows' recharge buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Text.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/item/itembox.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/topup/DailyTopUpDialog.h"
#include "ui/topup/FirstTopUpDialog.h"
#include "StructDefines/stItem.h"

namespace {

using ui::topup::DailyTopUpDialog;
using ui::topup::FirstTopUpDialog;

std::vector<std::string> parts(const std::string& text) { return rt::split(text, "+"); }

class TopUp : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_topup", "ui_chong", "itemicons"});
        testsupport::installKitLayout(dir, "firstAndDailyTopUp");
        testsupport::installKitLayout(dir, "ui_chong");
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        shelltest::loadTable(dir, "clientdb_dailyCharge_tbl",
                             testsupport::hudKitSource("assets/tables/clientdb_dailyCharge_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/topup.json"));
        Kelb_Main::ClientMapchangeComplete = true;
        FirstTopUpDialog::m_aItemsData.clear();
        DailyTopUpDialog::m_sAwardsData.clear();
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        if (auto d = FirstTopUpDialog::instance()) d->Close();
        if (auto d = DailyTopUpDialog::instance()) d->Close();
        if (auto d = ui::mall::ChongZhiDialog::instance()) d->Close();
        Shell::TearDown();
    }
    template <class T>
    static std::shared_ptr<T> open() {
        auto d = T::getme();
        d->setVisible(true);
        return d;
    }
    static bool shown(const component::K3Dialog& d, int id) { return d.getButton(id)->visible(); }
};

TEST_F(TopUp, FirstRechargePackageAndStates) {
    // The main screen's reply brings the package; a reply without one keeps it.
    FirstTopUpDialog::SetAwardsData(parts("25+0+5=1=1-7=2=0=3-9=1"));
    FirstTopUpDialog::SetAwardsData(parts("25+0"));
    FirstTopUpDialog::SetAwardsData(parts("25+0+"));
    ASSERT_EQ(FirstTopUpDialog::m_aItemsData.size(), 3u);

    auto d = open<FirstTopUpDialog>();
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"shouchong_sys(FirstTopUpDialog`1,0)"}));
    EXPECT_TRUE(d->getPanel(FirstTopUpDialog::kSection)->visible());
    EXPECT_FALSE(d->getPanel(DailyTopUpDialog::kSection)->visible());
    // Three fields or four (the strengthening level); an item of two is skipped.
    ASSERT_EQ(d->m_items.size(), 2u);
    EXPECT_EQ(d->m_items[0]->m_nItemId, 5);
    EXPECT_EQ(d->m_items[0]->getStitem()->btBinding, 1);
    EXPECT_EQ(d->m_items[0]->getStitem()->btStrengCount, 0);
    EXPECT_EQ(d->m_items[1]->x(), 90);
    EXPECT_EQ(d->m_items[1]->getStitem()->btStrengCount, 3);
    EXPECT_FALSE(d->m_items[1]->isShowOpera);

    d->OnScriptMsg({"1+2"});
    EXPECT_TRUE(shown(*d, FirstTopUpDialog::kTopUpBtn));
    EXPECT_FALSE(shown(*d, FirstTopUpDialog::kGetBtn));
    d->OnScriptMsg({"1+0"});
    EXPECT_FALSE(shown(*d, FirstTopUpDialog::kTopUpBtn));
    EXPECT_TRUE(shown(*d, FirstTopUpDialog::kGetBtn));

    // A list arriving now shows at the next opening.
    FirstTopUpDialog::SetAwardsData(parts("25+0+9=1=0"));
    EXPECT_EQ(d->m_items.size(), 2u);

    testsupport::forgetScriptCalls();
    d->getButton(FirstTopUpDialog::kGetBtn)->onClick();
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"shouchong_sys(FirstTopUpDialog`2,1)"}));
    // A refused claim leaves the window open.
    d->OnScriptMsg({"2+1"});
    EXPECT_TRUE(FirstTopUpDialog::instance());
    testsupport::forgetScriptCalls();
    d->OnScriptMsg({"2+99"});
    EXPECT_FALSE(FirstTopUpDialog::instance());
    EXPECT_TRUE(FirstTopUpDialog::m_aItemsData.empty());
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"shouchong_sys(control`25,0)"}));
}

TEST_F(TopUp, FirstRechargeClaimedClosesAtOnce) {
    FirstTopUpDialog::SetAwardsData(parts("25+1+5=1=1"));
    auto d = open<FirstTopUpDialog>();
    EXPECT_EQ(d->m_items.size(), 1u);
    testsupport::forgetScriptCalls();
    d->OnScriptMsg({"1+1"});
    EXPECT_FALSE(FirstTopUpDialog::instance());
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"shouchong_sys(control`25,0)"}));
}

TEST_F(TopUp, DailyTiersQuestions) {
    struct Case {
        const char* text;
        int award, charge;
    };
    const Case cases[] = {
        {"1+300+1+1+2+2+2", -1, 3},
        {"1+300+1+0+2+0+2", 2, 3},
        {"1+300+1+1+1+1+1", -1, -1},
        {"1+300+2+1+1+1+0", 5, 1},
        {"1+300+1+1", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DailyTopUpDialog::getAwardIndex(parts(c.text)), c.award);
        EXPECT_EQ(DailyTopUpDialog::getChargeIndex(parts(c.text)), c.charge);
        EXPECT_EQ(DailyTopUpDialog::hasAward(parts(c.text)), c.award != -1);
    }
    // The lists come from part 7 on; a state without any keeps those there are.
    DailyTopUpDialog::setAwardsData(parts("1+300+1+1+2+2+2+1-5=1=1-7=2+3-9=1=0-5=3"));
    ASSERT_EQ(DailyTopUpDialog::m_sAwardsData.size(), 2u);
    EXPECT_EQ(DailyTopUpDialog::m_sAwardsData["3"], (std::vector<std::string>{"9=1=0", "5=3"}));
    DailyTopUpDialog::setAwardsData(parts("1+300+1+1+2+2+2"));
    EXPECT_EQ(DailyTopUpDialog::m_sAwardsData.size(), 2u);
}

TEST_F(TopUp, DailyWindowShowsTheTierOnTurn) {
    auto d = open<DailyTopUpDialog>();
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"meirichongzhi_sys(DailyTopUpDialog`1,0)"}));
    EXPECT_TRUE(d->getPanel(DailyTopUpDialog::kSection)->visible());
    EXPECT_FALSE(d->getPanel(FirstTopUpDialog::kSection)->visible());

    // Tier 3 is the first not reached: the recharge button and the missing amount 500 - 300.
    d->OnScriptMsg({"1+300+1+1+2+2+2+3-9=1=0-5=3--7"});
    EXPECT_EQ(d->m_nIndex, 3);
    EXPECT_EQ(d->m_nMoney, 300);
    EXPECT_TRUE(shown(*d, DailyTopUpDialog::kTopUpBtn));
    EXPECT_FALSE(shown(*d, DailyTopUpDialog::kGetBtn));
    const auto need = d->getLabel(DailyTopUpDialog::kNeedLabel);
    EXPECT_EQ(need->text(),
              "<font color='#ffffff'>还差 </font><font color='#00ff00'>200元宝</font><font color='#ffffff'>可领取奖励</font>");
    const auto topUp = d->getButton(DailyTopUpDialog::kTopUpBtn);
    EXPECT_DOUBLE_EQ(need->x(), topUp->x() + (topUp->width() - need->gettextBounds().width) / 2);
    // The value picture centred on panel 12 (800 wide) by the row's width 180.
    EXPECT_EQ(d->m_cMoneyPanel->x(), 310);
    EXPECT_EQ(d->getLabel(DailyTopUpDialog::kValueLabel)->text(), "<font color='#ffffff'>礼包总价值 </font><font color='#00ff00'>688元宝</font>");
    // Texts with id and count: two cells in their frames, 90 apart; the empty and the short
    // one are skipped.
    ASSERT_EQ(d->m_items.size(), 2u);
    EXPECT_EQ(d->m_frames[1]->x(), 90);
    EXPECT_EQ(d->m_items[1]->m_nItemId, 5);
    EXPECT_EQ(d->m_items[1]->getStitem()->btBinding, 0);

    // A claim of tier 2 is answered like a state.
    d->OnScriptMsg({"1+300+1+0+2+2+2"});
    EXPECT_EQ(d->m_nIndex, 2);
    EXPECT_TRUE(shown(*d, DailyTopUpDialog::kGetBtn));
    EXPECT_FALSE(shown(*d, DailyTopUpDialog::kTopUpBtn));
    EXPECT_EQ(need->text(), "");
    testsupport::forgetScriptCalls();
    d->getButton(DailyTopUpDialog::kGetBtn)->onClick();
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"meirichongzhi_sys(DailyTopUpDialog`2,2)"}));
    d->OnScriptMsg({"2+300+1+1+2+2+2"});
    EXPECT_EQ(d->m_nIndex, 3);
    EXPECT_TRUE(shown(*d, DailyTopUpDialog::kTopUpBtn));

    // Every tier claimed: tier 5 without buttons.
    d->OnScriptMsg({"1+3000+1+1+1+1+1"});
    EXPECT_FALSE(shown(*d, DailyTopUpDialog::kTopUpBtn));
    EXPECT_FALSE(shown(*d, DailyTopUpDialog::kGetBtn));
    EXPECT_EQ(need->text(), "");
    EXPECT_EQ(d->getLabel(DailyTopUpDialog::kValueLabel)->text(), "<font color='#ffffff'>礼包总价值 </font><font color='#00ff00'>2588元宝</font>");
    // Tier 5 has no list: the cells stay as they were.
    EXPECT_EQ(d->m_items.size(), 2u);

    // Money at the int's lower end: the missing amount counted in 64 bits.
    d->OnScriptMsg({"1+-2147483648+1+1+2+2+2"});
    EXPECT_EQ(d->m_nIndex, 3);
    EXPECT_NE(need->text().find(">2147484148元宝<"), std::string::npos) << need->text();
    d->OnScriptMsg({"1+3000+1+1+1+1+1"});

    // Too few parts change nothing.
    d->OnScriptMsg({"1+10+0+0"});
    EXPECT_EQ(d->m_nMoney, 3000);

    testsupport::forgetScriptCalls();
    d->getButton(DailyTopUpDialog::kCloseBtn)->onClick();
    EXPECT_FALSE(DailyTopUpDialog::instance());
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"meirichongzhi_sys(control`26,0)"}));
    EXPECT_EQ(DailyTopUpDialog::m_sAwardsData.size(), 1u) << "the lists outlive the window";
}

TEST_F(TopUp, RechargeButtonsOpenTheRechargeWindow) {
    auto first = open<FirstTopUpDialog>();
    first->getButton(FirstTopUpDialog::kTopUpBtn)->onClick();
    EXPECT_FALSE(FirstTopUpDialog::instance());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
    ui::mall::ChongZhiDialog::instance()->Close();

    gamemap::getme()->m_nMapID = 3101;
    auto daily = open<DailyTopUpDialog>();
    daily->getButton(DailyTopUpDialog::kTopUpBtn)->onClick();
    EXPECT_FALSE(DailyTopUpDialog::instance());
    EXPECT_FALSE(ui::mall::ChongZhiDialog::instance()) << "refused on the cross-server map";
}

// A recharge button whose step throws (the recharge window's layout does not read): the alert
// "system" 213, and the dark cover the window had is taken down.
TEST_F(TopUp, ARechargeStepThatThrowsAlertsAndTakesTheCoverDown) {
    dir.write("app/assets/ui/ui_chong.Xml", "no layout");
    for (const bool daily : {false, true}) {
        SCOPED_TRACE(daily ? "daily" : "first");
        const auto hud = ui::control::getme();
        hud->setBGpanelVisible(true);
        ASSERT_TRUE(hud->showBGPanel);
        if (daily) open<DailyTopUpDialog>()->getButton(DailyTopUpDialog::kTopUpBtn)->onClick();
        else open<FirstTopUpDialog>()->getButton(FirstTopUpDialog::kTopUpBtn)->onClick();
        ASSERT_TRUE(ui::alertdialogmanager::current());
        EXPECT_EQ(ui::alertdialogmanager::current()->title, "窗口打开失败，请稍后再试");
        EXPECT_FALSE(hud->showBGPanel);
        EXPECT_FALSE(ui::mall::ChongZhiDialog::instance() && ui::mall::ChongZhiDialog::instance()->visible());
        ui::alertdialogmanager::close();
    }
}

// The first-recharge window with its package and the claim button; the daily window on tier 3.
TEST_F(TopUp, Pictures) {
    FirstTopUpDialog::SetAwardsData(parts("25+0+5=1=1-7=2=0=3"));
    auto first = open<FirstTopUpDialog>();
    first->OnScriptMsg({"1+0"});
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("topup_first"));
    first->Close();

    auto daily = open<DailyTopUpDialog>();
    daily->OnScriptMsg({"1+300+1+1+2+2+2+3-5=1=1-7=2=0"});
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("topup_daily"));
}

}  // namespace
