// The forging window's strength transfer, soul infusion and soul recycle tabs: placing with the
// fit and soul rules, the previews, the requests and the replies, and the infusion tab's
// quick-buy panel and recharge button.
#include "ui/forging/ForgingFixture.h"

#include "Kelb_Main.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3Tab.h"
#include "network/FieldName.h"
#include "rt/Array.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/ChongZhiDialog.h"

namespace forgingtest {
namespace {

// The kit's soul and transfer equipment (assets/tables/mydb_item_base_tbl.csv), job 1.
constexpr int kSoulBlade = 9200;     // part 3, soul maximum 12
constexpr int kHelmetSix = 9201;     // part 0, maximum 6
constexpr int kRingFive = 9202;      // part 6, maximum 5

// Adds helpers for the tabs numbered 1 (transfer), 2 (infusion) and 3 (recycle). press() calls a
// handler directly and so tests only what it does, while tap() sends the event through the button
// and also proves that the button is connected to its handler.
class ForgingTabs : public ForgingWindow {
protected:
    std::shared_ptr<forgingDialog> openOn(int tab) {
        auto w = open();
        w->getTab(forgingDialog::kTab)->setSelectIndex(tab);
        // Gives the tab change two frames to take effect before the type is checked and the test
        // goes on.
        stage.frames(2);
        EXPECT_EQ(w->m_nType, tab);
        return w;
    }
    static std::shared_ptr<StructDefines::stItem> soulItem(uint32_t id, int soul, int base = kSoulBlade) {
        auto it = carried(base, id, 0);
        // The soul has to be set before the item is placed, because the previews are worked out on
        // placing and don't follow the record afterwards.
        it->btSoulCount = soul;
        return it;
    }
    static void press(void (forgingDialog::*handler)(rt::Event&), forgingDialog& w) {
        rt::Event e(starling::events::Event::TRIGGERED);
        (w.*handler)(e);
    }
    static void tap(const forgingDialog& w, int button) {
        w.getButton(button)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    }
    static uint32_t colour(const forgingDialog& w, int id) { return w.getLabel(id)->textColor(); }
};

// The source's level and locked slots together must not exceed the target's maximum: 5 + 1 = 6
// fits the helmet's 6 but not the ring's 5. The check runs when the second cell is filled, so both
// orders must give the same answer.
TEST_F(ForgingTabs, TheSourceMustFitTheTargetWhicheverComesFirst) {
    struct Case {
        const char* what;
        int target;
        bool targetFirst, accepted;
    };
    const Case cases[] = {
        {"level 5 and 1 locked onto maximum 6", kHelmetSix, false, true},
        {"onto maximum 5", kRingFive, false, false},
        {"the target first", kHelmetSix, true, true},
        {"the target first, maximum 5", kRingFive, true, false},
    };
    uint32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = openOn(1);
        const auto source = carried(kSword, ++id, 5, 1);
        const auto target = carried(c.target, ++id, 0);
        clearCalls();
        // The count is taken before placing, so that a refusal has to add exactly one notice and
        // an old notice can't pass for it.
        const size_t before = notices().size();
        w->setItembaseMsg(c.targetFirst ? target : source);
        EXPECT_TRUE(calls().empty()) << "one cell filled asks nothing";
        EXPECT_FALSE(w->m_cZyItembox3->hasItem());
        w->setItembaseMsg(c.targetFirst ? source : target);
        if (!c.accepted) {
            ASSERT_EQ(notices().size(), before + 1);
            EXPECT_EQ(notices().back(), "强化等级超过目标装备可承受的上限,不能转移");
            EXPECT_TRUE(calls().empty());
            EXPECT_FALSE(w->m_cZyItembox3->hasItem());
            // The refused item is neither placed nor highlighted.
            EXPECT_NE(w->m_cList.m_cCurSelectedItemID2, (c.targetFirst ? source : target)->getItemId2());
            w->Close();
            continue;
        }
        // Filling the second cell asks for the price by itself. The last argument 1 asks for the
        // quote, and 2, sent by the transfer button, carries the transfer out.
        EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeiqianghuazhuanyi(forgingDialog`3," + source->getItemId2() +
                                                     "," + target->getItemId2() + ",1)"}));
        // The preview is the target at the source's level and slots, a copy of its own.
        ASSERT_TRUE(w->m_cZyItembox3->hasItem());
        const auto& preview = w->m_cZyItembox3->getStitem();
        EXPECT_EQ(preview->dwBaseID, c.target);
        // The preview keeps the target's id and base. Only the level and the locked slots come
        // from the source.
        EXPECT_EQ(preview->getItemId2(), target->getItemId2());
        EXPECT_EQ(preview->btStrengCount, 5);
        EXPECT_EQ(preview->btStrengKongCount0, 1);
        // The values are also readable by field name, and both ways must agree. The locked count
        // is called btStrengKongCount there, without the 0 at the end of the member's name.
        EXPECT_EQ(preview->GetInt(network::FieldName("btStrengCount")), 5);
        EXPECT_EQ(preview->GetInt(network::FieldName("btStrengKongCount")), 1);
        // The target's own record stays at 0. If the preview shared it, just looking at a transfer
        // would change the item in the bag.
        EXPECT_EQ(target->btStrengCount, 0);
        w->Close();
    }
}

TEST_F(ForgingTabs, TheQuoteFollowsTheSourcesLevelAndTheTransferEmptiesTheTab) {
    auto w = openOn(1);
    // Nothing to move: both messages, nothing sent.
    clearCalls();
    press(&forgingDialog::onTransfer, *w);
    // Asserted and not just expected, because the next line reads the last but one notice.
    ASSERT_GE(notices().size(), 2u);
    EXPECT_EQ(notices()[notices().size() - 2], "请放入有强化等级的装备");
    EXPECT_EQ(notices().back(), "请放入未强化的目标装备");
    EXPECT_TRUE(calls().empty());

    // A quote while the source cell is empty changes nothing.
    w->OnScriptMsg({"3+1+cost=500"});
    EXPECT_EQ(label(*w, forgingDialog::kTransferCost), "0");

    const auto low = carried(kSword, 31, 5);
    // Level 9 is where the price changes from gold to money, so the two sources stand on either
    // side of that step.
    const auto high = carried(kSword, 32, 9);
    const auto target = carried(kHelmet, 33, 0);
    w->setItembaseMsg(target);
    w->setItembaseMsg(low);
    struct Quote {
        const char* reply;
        const char* cost;
        const char* caption;
        uint32_t colour;
    };
    // Gold and bound gold 6000; money 60.
    const Quote gold[] = {
        {"3+1+cost=6000", "6000", "金币:", forgingDialog::kRed},
        {"3+1+a=5999=7", "5999", "金币:", forgingDialog::kYellow},
        {"3+1+5999", "5999", "金币:", forgingDialog::kYellow},     // no "=": ignored
        {"3+1+cost=x12", "5999", "金币:", forgingDialog::kYellow},  // no number: ignored
        {"3+3+cost=1", "5999", "金币:", forgingDialog::kYellow},    // no such result
    };
    // The rows depend on their order. The second leaves 5999 in yellow, and each ignored reply
    // after it must leave exactly that standing. In "a=5999=7" the price is what stands between
    // the two equals signs, whatever the word before them.
    for (const Quote& q : gold) {
        SCOPED_TRACE(q.reply);
        w->OnScriptMsg({q.reply});
        EXPECT_EQ(label(*w, forgingDialog::kTransferCost), q.cost);
        EXPECT_EQ(label(*w, forgingDialog::kTransferCaption), q.caption);
        EXPECT_EQ(colour(*w, forgingDialog::kTransferCost), q.colour);
    }
    // From level 9 the quote is money.
    w->setItembaseMsg(high);
    // A new source replaces the old one and the target stays, so the pair is complete without
    // placing the target again.
    EXPECT_EQ(w->m_cZyItembox1->getStitem()->getItemId2(), high->getItemId2());
    // As with gold, the money must be more than the price: 60 against 60 is red, 59 is yellow.
    // This differs from the strengthening option, where an equal amount is enough.
    w->OnScriptMsg({"3+1+cost=60"});
    EXPECT_EQ(label(*w, forgingDialog::kTransferCaption), "元宝:");
    EXPECT_EQ(colour(*w, forgingDialog::kTransferCost), forgingDialog::kRed);
    w->OnScriptMsg({"3+1+cost=59"});
    EXPECT_EQ(colour(*w, forgingDialog::kTransferCost), forgingDialog::kYellow);

    // Placing the sources has already sent quote requests. They are dropped so that the transfer
    // itself is the only call compared.
    clearCalls();
    press(&forgingDialog::onTransfer, *w);
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeiqianghuazhuanyi(forgingDialog`3," + high->getItemId2() + "," +
                                                 target->getItemId2() + ",2)"}));
    // The cells are emptied as soon as the request goes out, before any reply, so the target's id
    // has to be kept here for the answer.
    EXPECT_EQ(w->m_dwI64ID, target->getItemId());
    for (const auto& box : {w->m_cZyItembox1, w->m_cZyItembox2, w->m_cZyItembox3}) EXPECT_FALSE(box->hasItem());
    w->OnScriptMsg({"3+2"});
    EXPECT_EQ(w->m_cAnimat->nowFrameName().rfind("forging3_suc", 0), 0u) << w->m_cAnimat->nowFrameName();

    // The cells keep their items on another tab; coming back empties them.
    w->setItembaseMsg(low);
    w->getTab(forgingDialog::kTab)->setSelectIndex(0);
    // Leaving the tab keeps the cells. It is entering it that empties them and sets the price back
    // to 0.
    EXPECT_TRUE(w->m_cZyItembox1->hasItem());
    w->getTab(forgingDialog::kTab)->setSelectIndex(1);
    EXPECT_FALSE(w->m_cZyItembox1->hasItem());
    EXPECT_EQ(label(*w, forgingDialog::kTransferCost), "0");
}

TEST_F(ForgingTabs, InfusionPreviewsTheNextCountsSoulAgainstTheAmountHeld) {
    // Cleared before opening, because choosing the tab already sends the request for the soul
    // amount.
    clearCalls();
    auto w = openOn(2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeizhuling(3,0,forgingDialog`7)"}));
    // In reply 7 the second number is the amount held and not a result code.
    w->OnScriptMsg({"7+120"});
    EXPECT_EQ(label(*w, forgingDialog::kHaveSoul), "120");
    EXPECT_EQ(w->m_nSoleNum, 120);

    struct Case {
        const char* what;
        int soul;
        const char* need;
        // The colour of the held amount. It is yellow only when more is held than needed: 120
        // against 120 is red, 120 against 10 is yellow. A full item needs 0 and is shown in red
        // all the same.
        uint32_t held;
        bool full;
    };
    // Row 12 of the blade's part needs 120, row 1 10; 120 held.
    const Case cases[] = {
        {"11 of 12 needs row 12", 11, "120", forgingDialog::kRed, false},
        {"0 of 12 needs row 1", 0, "10", forgingDialog::kYellow, false},
        {"12 of 12 is full", 12, "0", forgingDialog::kRed, true},
    };
    uint32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->setItembaseMsg(soulItem(++id, c.soul));
        EXPECT_EQ(label(*w, forgingDialog::kNeedSoul), c.need);
        EXPECT_EQ(label(*w, forgingDialog::kHaveSoul), "120");
        EXPECT_EQ(colour(*w, forgingDialog::kHaveSoul), c.held);
        EXPECT_EQ(label(*w, forgingDialog::kSoulBarText), std::to_string(c.soul) + "/12");
        EXPECT_EQ(w->m_cEnterSoulBar->value(), c.soul);
        EXPECT_TRUE(visible(*w, forgingDialog::kSoulInfo));
        EXPECT_EQ(visible(*w, forgingDialog::kSoulFull), c.full);
        EXPECT_EQ(visible(*w, forgingDialog::kSoulNext), !c.full);
        const auto now = w->getPanel(forgingDialog::kSoulNow);
        // Below the maximum the current values stand at the left edge beside the next ones. A full
        // item has no next values, so its panel moves to the middle.
        EXPECT_EQ(now->x(), c.full ? (now->parent()->width() - now->width()) * 0.5 : 0);
    }
    // An item that holds no soul is refused.
    const size_t before = notices().size();
    w->setItembaseMsg(carried(kRing, 49, 0));
    ASSERT_EQ(notices().size(), before + 1);
    EXPECT_EQ(notices().back(), "该装备不能注灵");
    // The blade of the last case stays in the cell, so a refusal doesn't empty it.
    EXPECT_NE(w->m_czhuLItembox->getStitem()->dwBaseID, kRing);
}

TEST_F(ForgingTabs, InfusingOncePerGapAndTheReplies) {
    auto w = openOn(2);
    press(&forgingDialog::onSoul, *w);
    EXPECT_EQ(notices().back(), "请先放入要注灵的装备");
    const auto blade = soulItem(51, 3);
    w->setItembaseMsg(blade);
    w->m_pressGap.m_iBtnClickGap = 1000000;
    // Set after the press with the empty cell, so that whatever click time that press left behind
    // can't hold back the first real one.
    w->m_pressGap.m_iBtnClickTime = -10000000;
    clearCalls();
    press(&forgingDialog::onSoul, *w);
    press(&forgingDialog::onSoul, *w);
    // The same call serves two purposes by its first argument: 2 infuses the item, and 3 with the
    // id 0 asks for the amount held.
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeizhuling(2," + blade->getItemId2() + ",forgingDialog`4)"}));
    EXPECT_EQ(notices().back(), "操作过于频繁,请稍后再试");

    // Success: the animation, the item's new record placed again, the amount asked.
    ui::bag::getstItem(blade->getItemId())->btSoulCount = 4;
    // Drops the infusion request, so that the one call left is the question for the new amount,
    // which the reply sends because the infusion has used up soul.
    clearCalls();
    Game::mainPlayer()->set_m_dwMoney(77);
    w->OnScriptMsg({"4+1"});
    EXPECT_EQ(w->m_cAnimat->nowFrameName().rfind("forging1_suc", 0), 0u) << w->m_cAnimat->nowFrameName();
    EXPECT_EQ(label(*w, forgingDialog::kSoulBarText), "4/12");
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeizhuling(3,0,forgingDialog`7)"}));
    EXPECT_EQ(label(*w, forgingDialog::kMoney), "77");
    // Result 0 only asks and refreshes the money.
    ui::bag::getstItem(blade->getItemId())->btSoulCount = 5;
    // The animation of the success before is still showing. It is hidden so that a result 0 which
    // wrongly played one would be noticed.
    w->m_cAnimat->setVisible(false);
    clearCalls();
    Game::mainPlayer()->set_m_dwMoney(78);
    w->OnScriptMsg({"4+0"});
    // The record already says 5, but the bar keeps 4/12: only a success places the item again.
    EXPECT_EQ(label(*w, forgingDialog::kSoulBarText), "4/12");
    EXPECT_FALSE(w->m_cAnimat->visible());
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeizhuling(3,0,forgingDialog`7)"}));
    EXPECT_EQ(label(*w, forgingDialog::kMoney), "78");
}

TEST_F(ForgingTabs, RecyclePreviewsTheReturnedSoul) {
    auto w = openOn(3);
    press(&forgingDialog::onRecycle, *w);
    EXPECT_EQ(notices().back(), "请先放入要回收的装备");
    // The amount reply also feeds the label of this tab, so the same request and answer serve
    // infusion and recycling.
    w->OnScriptMsg({"7+33"});
    EXPECT_EQ(label(*w, forgingDialog::kRecycleHave), "33");
    w->setItembaseMsg(soulItem(61, 0));
    // An item that can hold soul but has none is accepted and returns 0, unlike the ring below,
    // which is refused.
    EXPECT_EQ(label(*w, forgingDialog::kRecoverySoul), "0");
    EXPECT_TRUE(visible(*w, forgingDialog::kRecycleInfo));
    const auto blade = soulItem(62, 11);
    w->setItembaseMsg(blade);
    EXPECT_EQ(label(*w, forgingDialog::kRecoverySoul), "55");
    EXPECT_EQ(label(*w, forgingDialog::kRecycleBarText), "11/12");
    const size_t before = notices().size();
    w->setItembaseMsg(carried(kRing, 63, 0));
    ASSERT_EQ(notices().size(), before + 1);
    EXPECT_EQ(notices().back(), "该装备没有可回收的注灵");

    // Recycling is not throttled; the reply places the item, asks the amount, then animates.
    w->m_pressGap.m_iBtnClickGap = 1000000;
    // With the last click set to now and a gap of 1000000, a throttled button would send nothing.
    // Two identical calls show that this handler doesn't look at the gap.
    w->m_pressGap.m_iBtnClickTime = rt::nowMs64();
    clearCalls();
    press(&forgingDialog::onRecycle, *w);
    press(&forgingDialog::onRecycle, *w);
    EXPECT_EQ(calls(), std::vector<std::string>(2, "zhulinghuishou(2," + blade->getItemId2() + ",forgingDialog`5)"));
    ui::bag::getstItem(blade->getItemId())->btSoulCount = 0;
    clearCalls();
    // The record is already at 0 soul when the reply comes, so placing the item again brings the
    // returned amount down to 0.
    w->OnScriptMsg({"5+1"});
    EXPECT_EQ(label(*w, forgingDialog::kRecoverySoul), "0");
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeizhuling(3,0,forgingDialog`7)"}));
    EXPECT_EQ(w->m_cAnimat->nowFrameName().rfind("forging2_suc", 0), 0u);
    // Switching away and back empties the tab.
    w->getTab(forgingDialog::kTab)->setSelectIndex(2);
    w->getTab(forgingDialog::kTab)->setSelectIndex(3);
    EXPECT_FALSE(w->m_cshouLItembox->hasItem());
    EXPECT_FALSE(visible(*w, forgingDialog::kRecycleInfo));
}

TEST_F(ForgingTabs, TheQuickBuyPanelSlidesBuysAndLeavesForTheRecharge) {
    // The prices come from the mall's list, so it is filled before the window opens. Items 68 and
    // 69 have cells in the panel, and 70 is an extra entry that must not get one.
    ui::mall::MallAllDatas::data = rt::Value::newArray();
    for (const auto& [item, price] : {std::pair{68u, 30u}, std::pair{69u, 88u}, std::pair{70u, 5u}}) {
        auto entry = rt::Value::newObject();
        entry.set("dwItemid", rt::Value(item));
        entry.set("dwPrices", rt::Value(price));
        ui::mall::MallAllDatas::data.asArray()->push(entry);
    }
    auto w = openOn(2);
    EXPECT_EQ(label(*w, forgingDialog::kBuyName1), "灵魂碎片");
    EXPECT_EQ(colour(*w, forgingDialog::kBuyName1), 0x2ABA00u);
    EXPECT_EQ(label(*w, forgingDialog::kBuyName2), "灵魂结晶");
    EXPECT_EQ(colour(*w, forgingDialog::kBuyName2), 0xC158F2u);
    EXPECT_EQ(label(*w, forgingDialog::kBuyPrice1), "30");
    EXPECT_EQ(label(*w, forgingDialog::kBuyPrice2), "88");
    ASSERT_EQ(w->m_buyCells.size(), 2u);
    EXPECT_EQ(w->m_buyCells[0]->parent(), w->getPanel(forgingDialog::kBuyCell1).get());
    EXPECT_EQ(w->m_buyCells[1]->getStitem()->dwBaseID, 69);

    clearCalls();
    Game::mainPlayer()->set_m_dwMoney(55);
    tap(*w, forgingDialog::kBuyBtn1);
    tap(*w, forgingDialog::kBuyBtn2);
    // The item's id and a 1 are joined without a separator: 68 and 1 become 681.
    EXPECT_EQ(calls(), (std::vector<std::string>{"goumai_sys,681()", "goumai_sys,691()"}));
    // No reply has been handled since the money was set to 55, so it is the taps themselves that
    // refresh the label.
    EXPECT_EQ(label(*w, forgingDialog::kMoney), "55");

    // Out and back in.
    const auto btn = w->getButton(forgingDialog::kMoveBtn);
    const auto panel = w->getPanel(forgingDialog::kBuyPanel);
    // The resting places are read before the first move, so that the way back can be compared with
    // the exact start and a drift would show.
    const double bx = btn->x(), by = btn->y(), px = panel->x(), py = panel->y();
    press(&forgingDialog::__onMove, *w);
    // The flag changes with the press and doesn't wait for the slide. The 30 frames of 16 ms that
    // follow, 480 ms in all, let the movement run to its end.
    EXPECT_TRUE(w->m_isBuyShow);
    stage.frames(30, 16);
    EXPECT_EQ(panel->y(), forgingDialog::kBuyPanelOutY);
    EXPECT_EQ(btn->y(), forgingDialog::kMoveBtnInY);
    press(&forgingDialog::__onMove, *w);
    stage.frames(30, 16);
    EXPECT_FALSE(w->m_isBuyShow);
    EXPECT_EQ(btn->x(), bx);
    EXPECT_EQ(panel->x(), px);
    EXPECT_EQ(panel->y(), py);
    EXPECT_EQ(btn->y(), by);

    // Recharge: the window closes and the recharge window opens; it has no layout here, so
    // opening it fails with the alert, and the cover goes.
    Kelb_Main::ClientMapchangeComplete = true;
    // The cover is put up and older alerts are closed first. Otherwise a missing cover or an alert
    // left from before would satisfy the checks below without the recharge button doing anything.
    ui::control::getme()->setBGpanelVisible(true, 1);
    ui::alertdialogmanager::close();
    tap(*w, forgingDialog::kChargeBtn);
    EXPECT_FALSE(forgingDialog::instance());
    EXPECT_FALSE(ui::mall::ChongZhiDialog::instance());
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "窗口打开失败，请稍后再试");
    EXPECT_FALSE(ui::control::showBGPanel);
}

}  // namespace
}  // namespace forgingtest
