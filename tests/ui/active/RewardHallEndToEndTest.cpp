// The reward hall against the test server on the own character: the server's opendialog shows
// the hall behind the cover, the reward hall service lists the pages and their dots, the login
// page asks for its days once, a claim reaches the server and its answer marks the day, and
// closing asks for the main screen's dots. The sign-in page draws the server's month, signs in
// and claims a due award. The online page counts its awards down on the fake clock and asks
// again when one ends; the welfare page claims a reward and sends the player to the recharge
// window; the offline page shows the main screen's reply 27 and claims; gift codes reach the
// server only as they cannot change the call.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "devserver/RewardHallService.h"
#include "devserver/ScriptService.h"
#include "starling/utils/SystemUtil.h"
#include "support/HudLayout.h"
#include "support/creatures/OwnCharacterSession.h"
#include "component/K3Panel.h"
#include "support/game/ShownNotices.h"
#include "ui/active/YunCalendarCell.h"
#include "ui/active/YunRewardHallCell.h"
#include "support/starling/Tap.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/active/YunRewardHallLoginCell.h"
#include "ui/active/YunRewardHallOnLineCell.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"

namespace {

using ui::active::YunRewardHallDialog;

class RewardHallEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        testsupport::installKitLayout(dir, "rewardHall");
        testsupport::installKitLayout(dir, "ui_chong");
        testsupport::installHudLayout(dir);
        const std::string plat = "assets/" + starling::utils::SystemUtil::platDir();
        for (const char* a : {"ui_base", "ui_rewardHall"}) app(plat + "/textures/" + a + ".vmpk", maptest::atlasPackage(a));
        enterWorld({}, false, [&] {
            // The UI layers on the stage, for the player's taps.
            installUiLayers({});
            scripts = std::make_unique<devserver::ScriptService>(game);
            hall = std::make_unique<devserver::RewardHallService>(
                *scripts, devserver::parseRewardHall(rt::readFileText(maptest::sourceDir() + "/assets/activities/rewardhall.txt", 1 << 20)));
            login->update([h = hall.get()](devserver::LoginOptions& o) {
                o.afterGameLogin = [h, before = std::move(o.afterGameLogin)](devserver::GameConnection& c) {
                    if (before) before(c);
                    h->afterGameLogin(c);
                };
            });
        });
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/rewardhall.json"), false);
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/ui.json"), false);
    }
    void TearDown() override {
        if (auto d = YunRewardHallDialog::instance()) d->Close();
        hall.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    // A player's tap on a control, once it is shown and laid out.
    ::testing::AssertionResult tap(const starling::display::DisplayObject& control) {
        run([&] { return bool(testsupport::reachable(*stage, control)); }, 300);
        return testsupport::tap(*stage, control);
    }
    std::vector<std::string> calls(size_t from = 0) const {
        std::vector<std::string> out;
        const auto all = scripts->calls();
        for (size_t i = from; i < all.size(); ++i) out.push_back(all[i].text);
        return out;
    }
    size_t count(const std::string& call) const {
        const auto all = calls();
        return static_cast<size_t>(std::count(all.begin(), all.end(), call));
    }
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::RewardHallService> hall;
};

TEST_F(RewardHallEndToEnd, TheHallListsItsPagesAndTheLoginPageClaimsItsDay) {
    scripts->push({"opendialog`YunRewardHallDialog"});
    ASSERT_TRUE(run([&] {
        const auto d = YunRewardHallDialog::instance();
        return d && d->visible() && d->m_cells.size() == 6 && count("shifouyoujianglingqu(YunRewardHallDialog`12,1)") == 1;
    }));
    const auto d = YunRewardHallDialog::instance();
    EXPECT_TRUE(d->visible());
    const auto hud = ui::control::getme();
    EXPECT_TRUE(hud->_coverCanvas && hud->_coverCanvas->parent() == hud.get()) << "the cover is up";
    EXPECT_EQ(count("huodong_mianban()"), 1u);
    // By kind: sign-in, online, login, welfare, offline, gift code, 78 apart; the first selected.
    EXPECT_EQ(d->m_cells.at(1)->y(), 0);
    EXPECT_EQ(d->m_cells.at(2)->y(), 78);
    EXPECT_EQ(d->m_cells.at(3)->y(), 156);
    EXPECT_EQ(d->m_cCurCell, d->m_cells.at(1));
    EXPECT_EQ(d->m_cells.at(6)->y(), 390);
    // The dots: the sign-in page's flag, the claimable login day and online award.
    ASSERT_TRUE(run([&] { return d->m_cells.at(3)->m_cRed->visible(); }));
    EXPECT_TRUE(d->m_cells.at(1)->m_cRed->visible());
    EXPECT_TRUE(d->m_cells.at(2)->m_cRed->visible());
    EXPECT_FALSE(d->m_cells.at(4)->m_cRed->visible());

    // The login page asks once, and shows day 3 with its picture and awards.
    ASSERT_TRUE(tap(*d->m_cells.at(3)->m_cBtn));
    ASSERT_TRUE(tap(*d->m_cells.at(1)->m_cBtn));
    ASSERT_TRUE(tap(*d->m_cells.at(3)->m_cBtn));
    ASSERT_TRUE(run([&] { return d->m_cCruLoginCell != nullptr; }));
    EXPECT_EQ(count("leijidenglu_minbandakai,0()"), 1u);
    EXPECT_EQ(d->m_cCruLoginCell->getIndex(), 3);
    EXPECT_TRUE(d->getButton(24)->touchable());
    EXPECT_EQ(d->getComponent(22)->numChildren(), 3);
    EXPECT_EQ(d->getComponent(22)->getChildAt(1)->x(), 89);

    // The claim, then the dots; the answer marks day 3.
    const size_t from = scripts->calls().size();
    ASSERT_TRUE(tap(*d->getButton(24)));
    ASSERT_TRUE(run([&] { return d->m_loginCells[2]->state() == ui::active::YunRewardHallLoginCell::STATE_GOT; }));
    const auto sent = calls(from);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "leijidenglu_minbandakai,3()");
    EXPECT_EQ(sent[1], "shifouyoujianglingqu(YunRewardHallDialog`12,1)");
    EXPECT_FALSE(d->getButton(24)->touchable());
    ASSERT_TRUE(run([&] { return !d->m_cells.at(3)->m_cRed->visible(); }));

    // Closing asks for the main screen's dots.
    ASSERT_TRUE(tap(*d->getCloseBtn()));
    ASSERT_TRUE(run([&] { return count("shifouyoujianglingqu(control`21,1)") == 1; }));
    EXPECT_FALSE(YunRewardHallDialog::instance());
}

TEST_F(RewardHallEndToEnd, TheSignInPageDrawsTheServersMonthSignsInAndClaims) {
    using ui::active::YunCalendarCell;
    const std::string dots = "shifouyoujianglingqu(YunRewardHallDialog`12,1)";
    scripts->push({"opendialog`YunRewardHallDialog"});
    // The sign-in page comes first and is selected: it asks for its days, then for its month.
    ASSERT_TRUE(run([&] {
        const auto d = YunRewardHallDialog::instance();
        return d && d->m_dDate && d->m_cCurAwardTab;
    }));
    const auto d = YunRewardHallDialog::instance();
    const auto sent = calls();
    const auto data = std::find(sent.begin(), sent.end(), "QianDao_QianDaoData()");
    ASSERT_NE(data, sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "QianDao_DaKai()") - data, 1);
    ASSERT_EQ(d->m_calendarCells.size(), 6u);
    const auto cell = [&](int r, int c) { return d->m_calendarCells[size_t(r)][size_t(c)]; };
    EXPECT_EQ(cell(5, 6)->x(), 9 + 107 * 6);
    EXPECT_EQ(cell(5, 6)->y(), 105 + 49 * 5);
    // 2024-02-14: the 1st, a Thursday, at row 0 column 4; today at row 2 column 3.
    EXPECT_EQ(cell(0, 4)->m_cLabel->text(), "1");
    EXPECT_EQ(cell(0, 4)->showType(), YunCalendarCell::TYPE_CUR);
    EXPECT_TRUE(cell(2, 3)->m_cTodayIcon->visible());
    // Signed: 1, 3, 5, 8, 9, 12 and 13.
    for (const auto& [r, c] : {std::pair{0, 4}, {0, 6}, {1, 1}, {1, 4}, {1, 5}, {2, 1}, {2, 2}}) {
        EXPECT_EQ(cell(r, c)->m_BgName, "rewardHall_signIn_cellBg2") << r << "," << c;
        EXPECT_EQ(cell(r, c)->m_cLabel->textColor(), 0xFFA94Fu) << r << "," << c;
    }
    EXPECT_EQ(cell(2, 3)->state(), YunCalendarCell::STATE_NOT);
    const auto digits = [&](int panel) {
        std::string out;
        const auto p = d->getComponent(panel);
        for (int i = 0; i < p->numChildren(); ++i)
            out += std::dynamic_pointer_cast<component::K3Panel>(p->getChildAt(i))->m_BgName.substr(21);
        return out;
    };
    EXPECT_EQ(digits(63), "02");
    EXPECT_EQ(digits(62), "7");
    // The 5-day award is due: its tab is pressed and shows its items 99 apart.
    EXPECT_EQ(d->m_cCurAwardTab->ID(), 41);
    const auto row = d->getComponent(45);
    ASSERT_EQ(row->numChildren(), 3);
    EXPECT_EQ(row->getChildAt(1)->x(), 99);
    EXPECT_EQ(row->getChildAt(2)->x(), 198);

    // Signing in marks today and shows the tip once, then asks for the dots.
    size_t from = scripts->calls().size();
    ASSERT_TRUE(tap(*d->getButton(47)));
    ASSERT_TRUE(run([&] { return cell(2, 3)->state() == YunCalendarCell::STATE_HAVE; }));
    EXPECT_EQ(testsupport::shownNotices(), std::vector<std::string>{"签到成功"});
    ASSERT_TRUE(run([&] { return calls(from).size() >= 2; }));
    EXPECT_EQ(calls(from)[0], "QianDao_ZengJia()");
    EXPECT_EQ(calls(from)[1], dots);
    EXPECT_FALSE(d->getButton(47)->touchable());
    EXPECT_EQ(digits(62), "8");

    // The claim of the 5-day award, then the dots; the answer greys the claim button.
    from = scripts->calls().size();
    ASSERT_TRUE(tap(*d->getButton(48)));
    ASSERT_TRUE(run([&] { return d->getButton(48)->text() == "已领取"; }));
    ASSERT_GE(calls(from).size(), 2u);
    EXPECT_EQ(calls(from)[0], "qiandaolingqu,5()");
    EXPECT_EQ(calls(from)[1], dots);
    EXPECT_FALSE(d->getButton(48)->touchable());
    EXPECT_EQ(d->getButton(48)->m_BgName, "rewardHall_btnGray2");
}

TEST_F(RewardHallEndToEnd, TheOnlineWelfareOfflineAndGiftCodePages) {
    using Cell = ui::active::YunRewardHallOnLineCell;
    const std::string dots = "shifouyoujianglingqu(YunRewardHallDialog`12,1)";
    const std::string data = "zaixiangjiangli_minbandakai,0()";
    // The main screen's reply 27 after the game login keeps the offline data.
    ASSERT_TRUE(run([&] { return YunRewardHallDialog::s_outLineExpSerData.size() == 3; }));
    EXPECT_EQ(YunRewardHallDialog::s_outLineExpSerData, (std::vector<std::string>{"3700", "1500", "0"}));
    scripts->push({"opendialog`YunRewardHallDialog"});
    ASSERT_TRUE(run([&] {
        const auto d = YunRewardHallDialog::instance();
        return d && d->m_cells.size() == 6 && d->m_cCurCell;
    }));
    const auto d = YunRewardHallDialog::instance();

    // The online page: 1200 s, states 2, 0, 1, 1.
    ASSERT_TRUE(tap(*d->m_cells.at(2)->m_cBtn));
    ASSERT_TRUE(run([&] { return d->m_onLineCells.size() == 4 && d->m_onLineCells[1]->state() == Cell::STATE_CAN; }));
    settle(4);
    const auto time = [&](int i) { return d->m_onLineCells[size_t(i)]->m_cTimeLabel->text(); };
    EXPECT_EQ(d->m_onLineCells[0]->state(), Cell::STATE_GOT);
    EXPECT_TRUE(d->m_onLineCells[1]->m_cCanGotAni->running());
    EXPECT_EQ(time(2), "00:40:00");
    EXPECT_EQ(time(3), "01:40:00");
    EXPECT_TRUE(d->getButton(92)->touchable());
    EXPECT_EQ(d->getLabel(36)->text(), "今日在线：20分");
    size_t from = scripts->calls().size();
    ASSERT_TRUE(tap(*d->getButton(92)));
    ASSERT_TRUE(run([&] { return d->m_onLineCells[1]->state() == Cell::STATE_GOT; }));
    ASSERT_GE(calls(from).size(), 2u);
    EXPECT_EQ(calls(from)[0], "zaixiangjiangli_minbandakai,2()");
    EXPECT_EQ(calls(from)[1], dots);
    // 2400 s of fake time later cell 3 asks again, once, with the red dots.
    settle(4);
    from = scripts->calls().size();
    stage->frame(2'400'000);
    settle(4);
    ASSERT_TRUE(run([&] { return calls(from).size() >= 2; }));
    settle(20);
    EXPECT_EQ(calls(from), (std::vector<std::string>{data, dots}));
    // The weekly award.
    from = scripts->calls().size();
    ASSERT_TRUE(tap(*d->getButton(94)));
    ASSERT_TRUE(run([&] { return !calls(from).empty(); }));
    EXPECT_EQ(calls(from), std::vector<std::string>{"zaixiangjiangli_minbandakai,5()"});

    // The offline page: the data of the reply, the claim and the next reply.
    ASSERT_TRUE(tap(*d->m_cells.at(5)->m_cBtn));
    EXPECT_EQ(d->getLabel(124)->text(), "1小时1分40秒");
    EXPECT_EQ(d->getLabel(126)->text(), "1500");
    from = scripts->calls().size();
    ASSERT_TRUE(tap(*d->getButton(119)));
    ASSERT_TRUE(run([&] { return d->getComponent(125)->visible(); }));
    EXPECT_EQ(calls(from)[0], "lixianjingyanlingqu()");
    EXPECT_EQ(calls(from)[1], dots);
    EXPECT_EQ(d->getLabel(126)->text(), "0");
    EXPECT_FALSE(d->getButton(119)->touchable());

    // The gift-code page: only a code that cannot change the call is sent; the empty one too.
    ASSERT_TRUE(tap(*d->m_cells.at(6)->m_cBtn));
    from = scripts->calls().size();
    for (const char* code : {"ABC-123", "A)B", "x`12", ""}) {
        d->getEdit(137)->setText(code);
        ASSERT_TRUE(tap(*d->getButton(136)));
    }
    ASSERT_TRUE(run([&] { return calls(from).size() >= 2; }));
    settle(20);
    EXPECT_EQ(calls(from), (std::vector<std::string>{"xinshouka_other_shiyong(ABC-123)", "xinshouka_other_shiyong()"}));
    EXPECT_EQ(hall->records().back(), "xinshouka_other_shiyong()");

    // The welfare page: reward 1 wants a recharge, reward 2 is claimed.
    ASSERT_TRUE(tap(*d->m_cells.at(4)->m_cBtn));
    ASSERT_TRUE(run([&] { return d->m_iBtnState1 == YunRewardHallDialog::WELFARE_CHARGE; }));
    EXPECT_EQ(d->getButton(104)->text(), "充值");
    EXPECT_EQ(d->m_iBtnState2, YunRewardHallDialog::WELFARE_CAN);
    from = scripts->calls().size();
    ASSERT_TRUE(tap(*d->getButton(112)));
    ASSERT_TRUE(run([&] { return d->m_iBtnState2 == YunRewardHallDialog::WELFARE_GOT; }));
    EXPECT_EQ(calls(from)[0], "kqqd_zhizunhaoli_sys(YunRewardHallDialog`5,2)");
    EXPECT_FALSE(d->getButton(112)->visible());
    // Reward 1 closes the hall and opens the recharge window.
    ASSERT_TRUE(tap(*d->getButton(104)));
    EXPECT_FALSE(YunRewardHallDialog::instance());
    ASSERT_TRUE(ui::mall::ChongZhiDialog::instance());
    ui::mall::ChongZhiDialog::instance()->Close();
}

}  // namespace
