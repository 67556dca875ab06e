// The battle hall built from its kit layout: the opening through the bridge, the registration
// page, the replies, the tabs and what each change of tab asks, and the description pop-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3ListBox.h"
#include "component/K3Tab.h"
#include "component/K3TouchSheet.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "ui/item/itembox.h"
#include "ui/sbk/BattleFixture.h"

namespace {

using battletest::kf_sbkdialog;
using battletest::Strings;
using starling::utils::BdfManager;

class Hall : public battletest::BattleShell {
protected:
    static Strings awards(const kf_sbkdialog& d) {
        Strings out;
        const auto p = d.getPanel(kf_sbkdialog::kAwards);
        for (int i = 0; p && i < p->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i)))
                out.push_back(std::to_string(c->m_nItemId) + "x" + std::to_string(c->m_nCount) + "@" + std::to_string(int(c->x())));
        return out;
    }
    static void tab(const kf_sbkdialog& d, int id) { d.getTabButton(id)->onClick(); }
};

TEST_F(Hall, OpensWithTheCoverTheDescriptionTheAwardsAndAsksForTheState) {
    const auto d = open();
    ASSERT_TRUE(d && d->stage());
    EXPECT_TRUE(ui::control::showBGPanel);
    const auto des = d->getLabel(kf_sbkdialog::kDesLabel);
    EXPECT_EQ(des->text(), BdfManager::globalText("kfsbk", 0));
    EXPECT_TRUE(des->m_TextField()->wordWrap());
    EXPECT_FALSE(d->getPanel(kf_sbkdialog::kDesPanel)->visible());
    EXPECT_FALSE(d->getPanel(kf_sbkdialog::kFrame)->touchable());
    // "kfsbk" 1 is "8700#1+8701#5+8702#2".
    EXPECT_EQ(awards(*d), (Strings{"8700x1@0", "8701x5@98", "8702x2@196"}));
    EXPECT_EQ(calls(), Strings{"KuaFuWar_Baoming(kf_sbkdialog`1,0)"});
    EXPECT_EQ(d->m_sBtnCantTip, BdfManager::globalText("system", 240));
    // A second opening command leaves the open hall as it is.
    ui::lua::LuaScript::script("opendialog`kuafubossWarDailog");
    EXPECT_EQ(kf_sbkdialog::instance(), d);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Hall, RepliesFillTheirLabelsAndAskAgain) {
    const auto d = open();
    tab(*d, kf_sbkdialog::kTabBattle);
    tab(*d, kf_sbkdialog::kTabShop);
    calls();
    const auto text = [&](int id) { return d->getLabel(id)->text(); };
    reply("1+<font color='#ff0000'>已报名</font>");
    EXPECT_EQ(text(kf_sbkdialog::kStateLabel), "<font color='#ff0000'>已报名</font>");
    // A reply without its piece empties the label.
    reply("1");
    EXPECT_EQ(text(kf_sbkdialog::kStateLabel), "");
    EXPECT_TRUE(calls().empty());
    reply("2+1");
    EXPECT_EQ(calls(), Strings{"KuaFuWar_Baoming(kf_sbkdialog`1,0)"});
    // Reply 3: label 41 the third field, label 42 the second, through "kfsbk" 19.
    const auto honour = [](const std::string& v) { return starling::utils::sprintf(BdfManager::globalText("kfsbk", 19), v); };
    reply("3+120+4500");
    EXPECT_EQ(text(kf_sbkdialog::kHonour1), honour("4500"));
    EXPECT_EQ(text(kf_sbkdialog::kHonour2), honour("120"));
    reply("3+7");
    EXPECT_EQ(text(kf_sbkdialog::kHonour1), honour(""));
    EXPECT_EQ(text(kf_sbkdialog::kHonour2), honour("7"));
    reply("4+880");
    EXPECT_EQ(text(kf_sbkdialog::kHonourPoints), "880");
    tab(*d, kf_sbkdialog::kTabRank);
    calls();
    reply("12+3+0+0+900+40");
    EXPECT_EQ(d->m_iCurLevel, 3);
    EXPECT_EQ(text(kf_sbkdialog::kHonLabel), "40/900");
    // Other numbers, and none, change nothing; numbers past the int's range are no case.
    for (const char* r : {"5+x", "13+1", "x+1", "", "+1", "10000000000+x", "4294967297+x"}) reply(r);
    EXPECT_EQ(text(kf_sbkdialog::kStateLabel), "");
    EXPECT_EQ(text(kf_sbkdialog::kHonourPoints), "880");
    EXPECT_EQ(text(kf_sbkdialog::kHonLabel), "40/900");
    EXPECT_EQ(d->m_iCurLevel, 3);
    EXPECT_TRUE(calls().empty());
    // The last level an int holds has no next one.
    reply("12+2147483647+0+0+900+40");
    EXPECT_EQ(d->m_iCurLevel, 2147483647);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Hall, EveryChangeOfTabAsksAgainAndEachPageIsBuiltOnce) {
    const auto d = open();
    calls();
    struct Case {
        int tab;
        Strings sent;
    };
    const Case cases[] = {
        {16, {"KuaFu_GetInfo(kf_sbkdialog`3)"}},
        {16, {}},
        {17, {"shuxingxitong_minabandakai(kf_sbkdialog`12,12)"}},
        {18, {"KuaFu_PlaysRongYu(kf_sbkdialog`4)"}},
        {15, {}},
        {15, {}},
        {16, {"KuaFu_GetInfo(kf_sbkdialog`3)"}},
        {17, {"shuxingxitong_minabandakai(kf_sbkdialog`12,12)"}},
        {16, {"KuaFu_GetInfo(kf_sbkdialog`3)"}},
    };
    for (const auto& c : cases) {
        tab(*d, c.tab);
        EXPECT_EQ(calls(), c.sent) << "tab " << c.tab;
    }
    EXPECT_EQ(d->getTab(kf_sbkdialog::kTab)->selectindex(), 1);
    EXPECT_TRUE(d->m_bInitBattle && d->m_bInitHonourRank && d->m_bInitShop);
    // The team page's rows come with the first team info.
    EXPECT_TRUE(d->m_members.empty());
    const auto ladder = d->getListBox(kf_sbkdialog::kLadder);
    const auto grid = d->getTouchSheet(kf_sbkdialog::kShopGrid)->getContents();
    EXPECT_EQ(ladder->comCount(), 5);
    EXPECT_EQ(grid->numChildren(), 7);
    // The window's end tears down the three pages.
    d->Close();
    EXPECT_EQ(ladder->comCount(), 0);
    EXPECT_EQ(grid->numChildren(), 0);
}

TEST_F(Hall, TheDescriptionToggleAndAnyOtherTapHidesIt) {
    const auto d = open();
    const auto pop = d->getPanel(kf_sbkdialog::kDesPanel);
    const auto des = d->getButton(kf_sbkdialog::kDesBtn);
    tap(*des);
    EXPECT_TRUE(pop->visible());
    tap(*des);
    EXPECT_FALSE(pop->visible());
    tap(*des);
    ASSERT_TRUE(pop->visible());
    // A tap on another tab's button hides it.
    tap(*d->getTabButton(kf_sbkdialog::kTabBattle));
    EXPECT_FALSE(pop->visible());
    tap(*d->getTabButton(kf_sbkdialog::kTabRegister));
    tap(*des);
    ASSERT_TRUE(pop->visible());
    calls();
    // The way to the NPC with the pop-up open: sent, hall (pop-up and all) and cover closed.
    tap(*d->getButton(kf_sbkdialog::kNpcBtn));
    EXPECT_EQ(calls(), Strings{"KuaFuWar_Baoming(kf_sbkdialog`3,2)"});
    EXPECT_FALSE(kf_sbkdialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
}

TEST_F(Hall, TheRegistrationRequestIsAnsweredWithAFreshState) {
    const auto d = open();
    calls();
    rt::Event e("triggered");
    d->onbaoming(e);
    EXPECT_EQ(calls(), Strings{"KuaFuWar_Baoming(kf_sbkdialog`2,1)"});
    reply("2");
    EXPECT_EQ(calls(), Strings{"KuaFuWar_Baoming(kf_sbkdialog`1,0)"});
}

TEST_F(Hall, TheCloseButtonClosesHallAndCover) {
    const auto d = open();
    tap(*d->getButton(kf_sbkdialog::kCloseBtn));
    EXPECT_FALSE(kf_sbkdialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
    // A fresh hall has fresh fields and asks again.
    calls();
    const auto again = open();
    EXPECT_NE(again, d);
    EXPECT_EQ(again->m_cCurTab, nullptr);
    EXPECT_EQ(calls(), Strings{"KuaFuWar_Baoming(kf_sbkdialog`1,0)"});
}

}  // namespace
