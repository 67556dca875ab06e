// The VIP window built from the kit's layout "vip" on the shell's headless stage: the state
// reply (level, bar, missing points, the shown level's cards, rewards and claim button), the
// privilege table's columns, the arrows' bounds, claiming, the picture cards, the buff link and
// the recharge button.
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
#include "component/K3ProgressBar.h"
#include "component/K3Tab.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/item/itembox.h"
#include "mydb_gamecfg.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/vip/privilegepanel.h"
#include "ui/vip/vipDialog.h"
#include "starling/events/Event.h"

namespace {

using ui::vip::privilegepanel;
using ui::vip::vipDialog;

// A state reply: level, points, needed, then the twelve states.
std::string stateReply(int level, int points, int needed, const std::string& states = "1+1+1+1+1+1+1+1+1+1+1+1") {
    return "1+" + std::to_string(level) + "+" + std::to_string(points) + "+" + std::to_string(needed) + "+" + states;
}

class Vip : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_vip", "ui_chong"});
        testsupport::installKitLayout(dir, "vip");
        testsupport::installKitLayout(dir, "ui_chong");
        startGame();
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/vip.json"));
        Kelb_Main::ClientMapchangeComplete = true;
        Game::mainPlayer()->m_nJob = 1;
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        if (auto d = vipDialog::instance()) d->Close();
        if (auto d = ui::mall::ChongZhiDialog::instance()) d->Close();
        Shell::TearDown();
    }
    static std::shared_ptr<vipDialog> open() {
        auto d = vipDialog::getme();
        d->setVisible(true);
        return d;
    }
    // Shows the privilege page (built on its first showing).
    static void showPrivileges(vipDialog& d) { d.getTab(vipDialog::kTab)->setSelectIndex(1); }
    static std::vector<std::shared_ptr<privilegepanel>> panels(const vipDialog& d) {
        std::vector<std::shared_ptr<privilegepanel>> out;
        const auto box = d.getPanel(vipDialog::kColumns);
        for (int i = 0; box && i < box->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<privilegepanel>(box->getChildAt(i))) out.push_back(c);
        return out;
    }
    // The columns' levels, "*" after the one that carries the own-level marker.
    static std::vector<std::string> columns(const vipDialog& d) {
        std::vector<std::string> out;
        for (const auto& c : panels(d))
            out.push_back(std::to_string(c->m_nLevel) + (c->m_cNowlvpanel->visible() ? "*" : ""));
        return out;
    }
    // The widgets a container holds (its background image aside).
    static std::vector<std::shared_ptr<component::K3Component>> widgets(const component::K3Component& box) {
        std::vector<std::shared_ptr<component::K3Component>> out;
        for (int i = 0; i < box.numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<component::K3Component>(box.getChildAt(i))) out.push_back(c);
        return out;
    }
    static bool touchable(const vipDialog& d, int id) { return d.getButton(id)->touchable(); }
};

TEST_F(Vip, StateReplyShowsTheLevelTheBarAndTheMissingPoints) {
    auto d = open();
    // Before the server answers: level 0, 1000 missing, the bar at 0/100, the rewards of level 1.
    EXPECT_EQ(d->getLabel(vipDialog::kBarLabel)->text(), "0/100");
    EXPECT_EQ(d->getPanel(vipDialog::kMissingGroup)->x(), 120);
    EXPECT_EQ(d->m_nShowVipLevel, 1);

    d->OnScriptMsg({stateReply(5, 300, 1000)});
    EXPECT_EQ(d->m_nNowVipLevel, 5);
    EXPECT_EQ(d->m_cMaxLevel, 6);
    EXPECT_EQ(d->m_nNextVipLevel, 6);
    EXPECT_EQ(d->m_nShowVipLevel, 5);
    EXPECT_EQ(d->m_cBtnArr.size(), 12u);
    const auto bar = d->getProgressbar(vipDialog::kBar);
    EXPECT_EQ(bar->maxValue(), 1000);
    EXPECT_EQ(bar->value(), 300);
    EXPECT_EQ(d->getLabel(vipDialog::kBarLabel)->text(), "300/1000");
    const auto group = d->getPanel(vipDialog::kMissingGroup);
    EXPECT_EQ(group->x(), 308);
    EXPECT_TRUE(group->visible());
    const auto missing = d->getLabel(vipDialog::kMissingLabel);
    EXPECT_NE(missing->text().find("700"), std::string::npos) << missing->text();
    EXPECT_DOUBLE_EQ(d->getPanel(vipDialog::kNextLevel)->x(), missing->x() + missing->width());
    // The shown level's rewards: the job's list, one bound cell a frame, 110 apart.
    const auto strip = d->getPanel(vipDialog::kRewardStrip);
    ASSERT_EQ(widgets(*strip).size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto frame = std::dynamic_pointer_cast<component::K3Panel>(widgets(*strip)[static_cast<size_t>(i)]);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->x(), 110 * i);
        EXPECT_EQ(frame->width(), 91);
        const auto cell = std::dynamic_pointer_cast<ui::item::itembox>(widgets(*frame).at(0));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->x(), 4);
        EXPECT_EQ(cell->getStitem()->btBinding, 1);
    }
    // The buff link shows on the player's own level only.
    EXPECT_TRUE(d->getLabel(vipDialog::kBuffLink)->visible());
    d->getButton(vipDialog::kLeftBtn)->onClick();
    EXPECT_FALSE(d->getLabel(vipDialog::kBuffLink)->visible());
    EXPECT_EQ(widgets(*strip).size(), 2u) << "level 4's list";

    // A state with too few parts changes nothing.
    d->OnScriptMsg({"1+7+10"});
    EXPECT_EQ(d->m_nNowVipLevel, 5);
    EXPECT_EQ(d->getLabel(vipDialog::kBarLabel)->text(), "300/1000");
}

// Every item the kit's reward texts name is a row of the kit's item table, so the sample's
// reward cells show their items; the warrior's level 5 shows the warrior's three.
TEST_F(Vip, TheRewardTextsNameItemsOfTheKitsTable) {
    shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
    mydb_gamecfg::Init_mydb_cfg();
    const std::string texts = testsupport::hudKitSource("assets/texts/vip.json");
    size_t count = 0;
    for (size_t at = texts.find("idx="); at != std::string::npos; at = texts.find("idx=", at + 1), ++count) {
        const std::string id = texts.substr(at + 4, texts.find_first_not_of("0123456789", at + 4) - at - 4);
        EXPECT_TRUE(mydb_gamecfg::mydb_item_base_map_get(std::stoi(id))) << "no item row " << id;
    }
    EXPECT_GT(count, 0u);

    auto d = open();
    d->OnScriptMsg({stateReply(5, 300, 1000)});
    const auto strip = d->getPanel(vipDialog::kRewardStrip);
    std::vector<std::string> names;
    for (const auto& frame : widgets(*strip)) {
        const auto cell = std::dynamic_pointer_cast<ui::item::itembox>(widgets(*frame).at(0));
        ASSERT_TRUE(cell && cell->getStitem());
        const auto base = mydb_gamecfg::mydb_item_base_map_get(static_cast<int32_t>(cell->getStitem()->dwBaseID));
        names.push_back(base ? base->name : "?");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"VIP战士礼盒", "战技残页", "强化石"}));
}

TEST_F(Vip, LevelsAtTheEdges) {
    struct Case {
        int level;
        std::vector<std::string> columns;
        bool groupShown;
        double groupX;
        int shown;
        bool left, right;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {0, {"0", "1", "2", "3"}, true, 120, 1, false, true, {"VIP1", "VIP2", "VIP3"}},
        // The right arrow stays active at level 1 although the player is there.
        {1, {"0", "1*", "2", "3"}, true, 308, 1, false, true, {"VIP1(当前)", "VIP2", "VIP3"}},
        {5, {"0", "5*", "6", "7"}, true, 308, 5, true, true, {"VIP5(当前)", "VIP6", "VIP7"}},
        {12, {"0", "10", "11", "12*"}, false, 308, 12, true, false, {"VIP10", "VIP11", "VIP12(当前)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto d = open();
        showPrivileges(*d);
        d->OnScriptMsg({stateReply(c.level, 0, 100)});
        EXPECT_EQ(columns(*d), c.columns);
        EXPECT_EQ(d->getPanel(vipDialog::kMissingGroup)->visible(), c.groupShown);
        EXPECT_EQ(d->getPanel(vipDialog::kMissingGroup)->x(), c.groupX);
        EXPECT_EQ(d->m_nShowVipLevel, c.shown);
        EXPECT_EQ(touchable(*d, vipDialog::kLeftBtn), c.left);
        EXPECT_EQ(touchable(*d, vipDialog::kRightBtn), c.right);
        EXPECT_EQ(d->getLabel(56)->text(), c.titles[0]);
        EXPECT_EQ(d->getLabel(57)->text(), c.titles[1]);
        EXPECT_EQ(d->getLabel(59)->text(), c.titles[2]);
        d->Close();
    }
    // Level, points and points needed at the int limits: no level wraps below 0, and the
    // missing points are counted in 64 bits.
    auto d = open();
    d->OnScriptMsg({"1+2147483647+-1+2147483647"});
    EXPECT_EQ(d->m_nNowVipLevel, 2147483647);
    EXPECT_EQ(d->m_cMaxLevel, 2147483647);
    EXPECT_EQ(d->m_nNextVipLevel, vipDialog::kMaxLevel);
    EXPECT_NE(d->getLabel(vipDialog::kMissingLabel)->text().find("2147483647"), std::string::npos);
}

TEST_F(Vip, PrivilegeColumnRows) {
    auto d = open();
    d->OnScriptMsg({stateReply(1, 0, 100)});
    // Filled once the page is built, and placed 3 apart from x 2.
    EXPECT_TRUE(columns(*d).empty());
    showPrivileges(*d);
    const auto all = panels(*d);
    ASSERT_EQ(all.size(), 4u);
    const auto first = all[0];
    const auto second = all[1];
    EXPECT_EQ(first->x(), 2);
    EXPECT_EQ(second->x(), 2 + first->width() + 3);
    EXPECT_FALSE(first->touchable());
    // Level 1's text: the colour, then "10%", "×", "×", "5次", "√".
    const auto rows = widgets(*second->m_cBgpannel);
    ASSERT_EQ(rows.size(), 5u);
    const auto text = std::dynamic_pointer_cast<component::K3Label>(rows[0]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "10%");
    EXPECT_EQ(text->textColor(), 0xFFCC00u);
    EXPECT_EQ(text->y(), 22);
    const auto mark = std::dynamic_pointer_cast<component::K3Panel>(rows[4]);
    ASSERT_TRUE(mark);
    EXPECT_FALSE(std::dynamic_pointer_cast<component::K3Label>(mark));
    EXPECT_EQ(mark->x(), 105);
    EXPECT_EQ(mark->y(), 74 * 4 + 7);
    // A level without its text: an empty column.
    const auto none = privilegepanel::create(d->getPanel(vipDialog::kColumnTemplate));
    none->setMsg(1, 40);
    EXPECT_EQ(none->m_nLevel, 10);
    furnacetest::installTexts(testsupport::hudKitSource("assets/texts/recharge.json"));
    none->setMsg(1, 40);
    EXPECT_EQ(widgets(*none->m_cBgpannel).size(), 5u) << "a missing text adds no row";
}

TEST_F(Vip, ArrowsWalkFromOneToTheLevelAfterThePlayers) {
    auto d = open();
    d->OnScriptMsg({stateReply(5, 300, 1000)});
    const auto left = d->getButton(vipDialog::kLeftBtn);
    const auto right = d->getButton(vipDialog::kRightBtn);
    std::vector<int> walked;
    while (left->touchable()) {
        left->onClick();
        walked.push_back(d->m_nShowVipLevel);
    }
    while (right->touchable()) {
        right->onClick();
        walked.push_back(d->m_nShowVipLevel);
    }
    EXPECT_EQ(walked, (std::vector<int>{4, 3, 2, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(d->m_cReword, 6);

    // While waiting for the server the arrows do nothing; command 3 ends the wait.
    d->isWaitingLua = true;
    left->onClick();
    EXPECT_EQ(d->m_nShowVipLevel, 6);
    d->OnScriptMsg({"3+x"});
    EXPECT_FALSE(d->isWaitingLua);
}

TEST_F(Vip, ClaimingKeepsTheClaimedLevelOnShow) {
    auto d = open();
    d->OnScriptMsg({stateReply(5, 300, 1000, "2+2+0+1+1+1+1+1+1+1+1+1")});
    const auto claim = d->getButton(vipDialog::kClaimBtn);
    EXPECT_FALSE(claim->touchable()) << "level 5 is state 1";
    EXPECT_EQ(claim->text(), "领取");
    EXPECT_EQ(claim->textColor(), 0x999999u);
    d->getButton(vipDialog::kLeftBtn)->onClick();
    d->getButton(vipDialog::kLeftBtn)->onClick();
    EXPECT_TRUE(claim->touchable());
    EXPECT_EQ(claim->textColor(), 0xFFFFCCu);
    testsupport::forgetScriptCalls();
    claim->onClick();
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"vip_dengjijianglilingqu(vipDialog`2,3)"}));
    EXPECT_EQ(d->m_iGetVipLv, 3);

    testsupport::forgetScriptCalls();
    d->OnScriptMsg({"2"});
    EXPECT_FALSE(claim->touchable());
    EXPECT_EQ(claim->text(), "已领取");
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"vip_dengjijianglilingqu(vipDialog`1,0)"}));
    d->OnScriptMsg({stateReply(5, 300, 1000, "2+2+2+1+1+1+1+1+1+1+1+1")});
    EXPECT_EQ(d->m_nShowVipLevel, 3);
    EXPECT_EQ(d->m_cReword, 3);
    EXPECT_EQ(claim->text(), "已领取");

    // An empty state leaves the button as it was.
    d->OnScriptMsg({stateReply(5, 300, 1000, "2+2++1+1+1+1+1+1+1+1+1")});
    EXPECT_EQ(claim->text(), "已领取");
    EXPECT_FALSE(claim->touchable());

    // A new window claims nothing yet: it shows the player's level.
    d->Close();
    d = open();
    d->OnScriptMsg({stateReply(5, 300, 1000)});
    EXPECT_EQ(d->m_nShowVipLevel, 5);
}

TEST_F(Vip, PictureCards) {
    auto d = open();
    const auto big = d->getPanel(26);
    const auto small = d->getPanel(25);
    EXPECT_EQ(d->m_curId, 26);
    EXPECT_EQ(big->scaleX(), 1);
    EXPECT_EQ(big->x(), d->m_pos[26].x);
    // The small card keeps its middle and its bottom edge.
    EXPECT_DOUBLE_EQ(small->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(small->x(), d->m_pos[25].x + small->width() * 0.1);
    EXPECT_DOUBLE_EQ(small->y(), d->m_pos[25].y + small->height() * 0.2);
    EXPECT_DOUBLE_EQ(small->y() + small->height() * 0.8, big->y() + big->height());

    small->dispatchEventWith(starling::events::Event::TRIGGERED);
    EXPECT_EQ(d->m_curId, 25);
    EXPECT_EQ(small->scaleX(), 1);
    EXPECT_DOUBLE_EQ(big->scaleX(), 0.8);
    // The selected card tapped again changes nothing.
    const double y = small->y();
    small->dispatchEventWith(starling::events::Event::TRIGGERED);
    EXPECT_EQ(d->m_curId, 25);
    EXPECT_EQ(small->y(), y);
    EXPECT_DOUBLE_EQ(big->scaleX(), 0.8);
}

TEST_F(Vip, BuffLinkAndRechargeButton) {
    auto d = open();
    EXPECT_NE(d->getLabel(vipDialog::kBuffLink)->text().find("双倍"), std::string::npos);
    d->getLabel(vipDialog::kBuffLink)->dispatchEventWith(starling::events::Event::TRIGGERED);
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"vip_shuangbeilingqu()"}));

    d->getButton(vipDialog::kRechargeBtn)->onClick();
    EXPECT_FALSE(vipDialog::instance());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
}

TEST_F(Vip, RechargeIsRefusedOnTheCrossServerMap) {
    gamemap::getme()->m_nMapID = 3101;
    auto d = open();
    d->getButton(vipDialog::kRechargeBtn)->onClick();
    EXPECT_FALSE(vipDialog::instance());
    EXPECT_FALSE(ui::mall::ChongZhiDialog::instance());
}

// Level 5 on the privilege page, drawn from the kit's resources.
TEST_F(Vip, PrivilegePagePicture) {
    auto d = open();
    d->OnScriptMsg({stateReply(5, 2600, 5000)});
    showPrivileges(*d);
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("vip_privileges"));
}

}  // namespace
