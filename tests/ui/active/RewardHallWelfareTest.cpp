// The reward hall's welfare, offline experience and gift-code pages built from the kit's layout
// "rewardHall" on the shell's headless stage: the welfare rewards of command 5 with the recharge
// look and the recharge window, the offline data of the main screen's reply 27, and gift codes
// that reach the server only when they cannot change the call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "support/game/ShownNotices.h"
#include "support/starling/Keyboard.h"
#include "ui/active/RewardHallFixture.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/control.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using ui::active::YunRewardHallDialog;

// Drives three pages of one dialog by feeding it server replies as text and comparing the script
// calls it sends back. Each test opens a page through the fixture's page(), which lists it beside
// the login page and selects it, then sends replies or presses buttons and reads the controls by
// their layout ids. The log of sent calls is shared state: reading it empties it, so a bare
// calls() discards what earlier steps sent. The offline data is kept outside the window, so it can
// be set before a hall exists.
const std::string kDots = "shifouyoujianglingqu(YunRewardHallDialog`12,1)";

class RewardHallWelfare : public rewardhalltest::Hall {
protected:
    // The hall listing the login page and the page of that kind, which is selected and built.
    static std::shared_ptr<YunRewardHallDialog> page(int kind) {
        // The list is shown in order of kind, so for kinds 4 to 6 the login page comes first and
        // is selected by the list itself. Its requests are discarded here, and the log then holds
        // just what selecting the wanted page sends.
        auto d = hall();
        command("11+" + std::to_string(kind) + "+3");
        calls();
        d->onCell(d->m_cells.at(kind));
        return d;
    }
    static std::vector<std::string> notices() { return testsupport::shownNotices(); }
};

TEST_F(RewardHallWelfare, TheWelfarePageShowsItsRewardsAndTheRechargeLook) {
    auto d = page(4);
    // The last argument tells the calls apart: 0 asks for the page's data, 2 further down claims
    // the second reward.
    EXPECT_EQ(calls(), std::vector<std::string>{"kqqd_zhizunhaoli_sys(YunRewardHallDialog`5,0)"});
    ASSERT_TRUE(d->m_cWelFareOp);
    EXPECT_EQ(d->m_cWelFareOp->parent(), d->getComponent(100).get());
    // After the command and one unused piece come two amounts, then two states in the same order.
    // Here both states are 0, yet the first amount is 0 and gives the recharge look, while 30
    // makes the second reward claimable.
    command("5+x+a=0+b=30+a=0+b=0");
    EXPECT_EQ(d->getLabel(103)->text(), "0");
    EXPECT_EQ(d->getLabel(115)->text(), "30");
    EXPECT_EQ(d->m_iBtnState1, YunRewardHallDialog::WELFARE_CHARGE);
    EXPECT_EQ(d->m_iBtnState2, YunRewardHallDialog::WELFARE_CAN);
    const auto one = d->getButton(104);
    EXPECT_EQ(one->text(), "充值");
    EXPECT_TRUE(one->touchable());
    EXPECT_EQ(one->textColor(), YunRewardHallDialog::COLOR_CAN);
    EXPECT_EQ(one->m_BgName, "rewardHall_btn1");
    EXPECT_EQ(d->getButton(112)->text(), "领取");

    d->getButton(112)->dispatchEventWith("triggered", true);
    EXPECT_EQ(calls(), std::vector<std::string>{"kqqd_zhizunhaoli_sys(YunRewardHallDialog`5,2)"});
    // The recharge first: the hall closes and the recharge window opens.
    testsupport::installKitLayout(dir, "ui_chong");
    // The test's own pointer keeps the dialog object alive after this press, while instance()
    // already reports no hall.
    one->dispatchEventWith("triggered", true);
    EXPECT_FALSE(YunRewardHallDialog::instance());
    ASSERT_TRUE(ui::mall::ChongZhiDialog::instance());
    ui::mall::ChongZhiDialog::instance()->Close();
}

TEST_F(RewardHallWelfare, EachWelfareStateHasItsLook) {
    // value and state are the second reward's amount and state pieces; got is whether the claimed
    // mark, component 113, shows in place of the button.
    struct Case {
        std::string value, state;
        bool visible, touchable, got;
        std::string bg, text;
    };
    const Case cases[] = {
        {"b=30", "b=0", true, true, false, "rewardHall_btn1", "领取"},
        {"b=30", "b=1", false, false, true, "rewardHall_btnGray1", "领取"},
        {"b=30", "b=2", true, false, false, "rewardHall_btnGray1", "领取"},
        {"b=30", "b=3", true, true, false, "rewardHall_btn1", "充值"},
        // No value (nothing after "=", or no "="): a recharge first.
        {"b=", "b=0", true, true, false, "rewardHall_btn1", "充值"},
        {"b", "b=1", true, true, false, "rewardHall_btn1", "充值"},
    };
    auto d = page(4);
    // One dialog serves all cases, so every reply must also undo the look before it: state 1 hides
    // the button and the following state 2 has to show it again.
    for (const auto& c : cases) {
        command("5+x+a=10+" + c.value + "+a=0+" + c.state);
        const auto b = d->getButton(112);
        EXPECT_EQ(b->visible(), c.visible) << c.value << " " << c.state;
        EXPECT_EQ(b->touchable(), c.touchable) << c.value << " " << c.state;
        EXPECT_EQ(d->getComponent(113)->visible(), c.got) << c.value << " " << c.state;
        EXPECT_EQ(b->m_BgName, c.bg) << c.value << " " << c.state;
        EXPECT_EQ(b->text(), c.text) << c.value << " " << c.state;
        EXPECT_EQ(b->textColor(), c.touchable ? 0xFFFFCCu : 0x999999u) << c.value << " " << c.state;
    }
    // Claimed and not claimable rewards send nothing when pressed.
    calls();
    command("5+x+a=10+b=30+a=1+b=2");
    // The handler is also called directly with an event that has no target, which must neither
    // crash nor send a call.
    rt::Event untargeted("triggered");
    d->onWelfareGot(untargeted);
    // Dispatching the event bypasses the touchable flag, so the silence has to come from the
    // handler checking the reward's state.
    d->getButton(104)->dispatchEventWith("triggered", true);
    d->getButton(112)->dispatchEventWith("triggered", true);
    EXPECT_TRUE(calls().empty());
}

TEST_F(RewardHallWelfare, TheOfflinePageShowsTheDataKeptAndClaims) {
    struct Case {
        // The pieces are the reply number, the seconds offline, the experience and the claimed
        // flag. 3700 seconds is 3600 + 60 + 40, hence one hour, one minute and forty seconds. An
        // unclaimed reply with no experience is neither claimable nor marked as claimed.
        std::vector<std::string> pieces;
        std::string time, exp;
        bool claimable, got;
    };
    const Case cases[] = {
        {{"27", "0", "0", "1"}, "0秒", "0", false, true},
        {{"27", "3700", "1500", "0"}, "1小时1分40秒", "1500", true, false},
        {{"27", "60", "0", "0"}, "1分", "0", false, false},
    };
    // Data before any window: kept, and shown when the page is first built.
    YunRewardHallDialog::setOutLineExpSerData({"27", "3700", "1500", "0"});
    EXPECT_FALSE(YunRewardHallDialog::instance());
    auto d = page(5);
    EXPECT_TRUE(calls().empty()) << "the page asks for nothing";
    EXPECT_EQ(d->getLabel(124)->text(), "1小时1分40秒");
    for (const auto& c : cases) {
        std::string reply;
        for (const auto& p : c.pieces) reply += (reply.empty() ? "" : "+") + p;
        // The reply goes in through the main screen's message handler, joined with "+", so its
        // forwarding to the open hall is tested too.
        ui::control::getme()->OnScriptMsg({reply});
        EXPECT_EQ(d->getLabel(124)->text(), c.time) << c.pieces[1];
        EXPECT_EQ(d->getLabel(126)->text(), c.exp) << c.pieces[1];
        const auto b = d->getButton(119);
        EXPECT_EQ(b->touchable(), c.claimable) << c.pieces[1];
        EXPECT_EQ(b->m_BgName, c.claimable ? "rewardHall_btn1" : "rewardHall_hcant") << c.pieces[1];
        EXPECT_EQ(b->textColor(), c.claimable ? 0xFFFFCCu : 0x999999u) << c.pieces[1];
        EXPECT_EQ(d->getComponent(125)->visible(), c.got) << c.pieces[1];
    }
    // The last case left the button untouchable, so it is switched on by hand before the press.
    d->getButton(119)->setTouchable(true);
    d->getButton(119)->dispatchEventWith("triggered", true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"lixianjingyanlingqu()", kDots}));

    // Hidden, the window keeps its look; selected again, the page shows the data kept.
    d->setVisible(false);
    YunRewardHallDialog::setOutLineExpSerData({"27", "3700", "1500", "0"});
    EXPECT_EQ(d->getLabel(124)->text(), "1分");
    d->setVisible(true);
    // Going to another page and back makes the offline page read the kept data again. The login
    // page already asked for its data when the list arrived, so this detour sends nothing.
    d->onCell(d->m_cells.at(3));
    d->onCell(d->m_cells.at(5));
    EXPECT_EQ(d->getLabel(124)->text(), "1小时1分40秒");
    EXPECT_TRUE(calls().empty());
}

TEST_F(RewardHallWelfare, GiftCodesReachTheServerOnlyWhenTheyCannotChangeTheCall) {
    // The code is pasted between the parentheses of a script call, so characters that belong to
    // the call's own syntax must be refused: "A)B" would close the argument after the A.
    struct Case {
        std::string code;
        std::vector<std::string> sent;
        bool refused;
    };
    const Case cases[] = {
        {"ABC-123", {"xinshouka_other_shiyong(ABC-123)"}, false},
        {"a_b", {"xinshouka_other_shiyong(a_b)"}, false},
        {"A)B", {}, true},
        {"x`12", {}, true},
        {"a,b", {}, true},
        {"a(b", {}, true},
        {"兑换码", {}, true},
        {"a b", {}, true},
        {"", {"xinshouka_other_shiyong()"}, true},
    };
    auto d = page(6);
    calls();
    const auto edit = d->getEdit(137);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->MaxChar(), 32);
    for (const auto& c : cases) {
        // Notices pile up over the cases, so each case compares the count with the one before its
        // press.
        const size_t before = notices().size();
        edit->setText(c.code);
        d->getButton(136)->dispatchEventWith("triggered", true);
        EXPECT_EQ(calls(), c.sent) << c.code;
        EXPECT_EQ(notices().size(), before + (c.refused ? 1 : 0)) << c.code;
        if (c.refused) {
            EXPECT_EQ(notices().back(), "请输入正确的激活码") << c.code;
        }
        EXPECT_EQ(edit->text(), c.code) << "the field keeps its text";
    }
    // Thirty-three characters typed: the field takes thirty-two, which go as they are.
    edit->makeFocus();
    ASSERT_TRUE(edit->hasFocus());
    testsupport::Keyboard(stage).commit(std::string(33, 'k'));
    stage.frame();
    edit->loseFocus();
    EXPECT_EQ(edit->text(), std::string(32, 'k'));
    d->getButton(136)->dispatchEventWith("triggered", true);
    EXPECT_EQ(calls(), std::vector<std::string>{"xinshouka_other_shiyong(" + std::string(32, 'k') + ")"});
    // The length limit is also held by the check itself, independent of the field's own cap.
    EXPECT_FALSE(YunRewardHallDialog::isSendableCode(std::string(33, 'k')));
}

TEST_F(RewardHallWelfare, PagesLeavingTheListDropTheirPicturesAndAreBuiltAgain) {
    auto d = page(4);
    command("11+4+5+6+3");
    // A page is built when it is first selected, so pages 5 and 6 are each visited before the list
    // drops them.
    d->onCell(d->m_cells.at(5));
    d->onCell(d->m_cells.at(6));
    // Holding the old panel allows its disposal to be checked after the dialog lets go of it. It
    // also keeps its address from being reused, which makes the later inequality with the rebuilt
    // panel meaningful.
    const auto welfare = d->m_cWelFareOp;
    ASSERT_TRUE(welfare && d->m_cOutLineExpOp && d->m_cActivationKeyOp);
    command("11+3");
    EXPECT_FALSE(d->m_cWelFareOp || d->m_cOutLineExpOp || d->m_cActivationKeyOp);
    EXPECT_TRUE(welfare->isDisposed());
    EXPECT_FALSE(welfare->parent());
    calls();
    command("11+4+3");
    calls();
    d->onCell(d->m_cells.at(4));
    ASSERT_TRUE(d->m_cWelFareOp);
    EXPECT_NE(d->m_cWelFareOp, welfare);
    EXPECT_EQ(calls().front(), "kqqd_zhizunhaoli_sys(YunRewardHallDialog`5,0)");
}

}  // namespace
