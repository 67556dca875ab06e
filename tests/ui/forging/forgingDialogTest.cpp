// The forging window: the equipment list's views and highlight, the strengthening tab's preview
// from the kit's tables, its requests and the replies.
#include "ui/forging/ForgingFixture.h"

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "ui/item/itembox.h"

namespace forgingtest {
namespace {

using ui::item::itembox;

// Counts the stars shown for the placed item, lit or unlit. The number follows the highest level
// still open to it: 12 with nothing locked, 12 - 2 = 10 with two slots locked.
int visibleStars(const forgingDialog& w) {
    int n = 0;
    for (const auto& s : w.m_cStarArr) n += s->visible() ? 1 : 0;
    return n;
}

TEST_F(ForgingWindow, TheListsViewsKeepTheirCellsAndTheHighlightFollowsTheItem) {
    const auto ring = worn(kRing, 1, 6);
    // The wing sits at 15, inside the range of cells 0 to 27, so the loop over the boxes below
    // shows that it is left out on purpose and not just out of range.
    worn(kWing, 2, 15);
    const auto sword = carried(kSword, 3, 5);
    carried(kHelmet, 4, 0);
    auto w = open();
    auto& list = w->m_cList;
    // Worn view: cells 0 to 27, the ring in its slot's cell, the wing nowhere.
    EXPECT_EQ(list.count(), 28);
    // The 28 cells left and the 32 taken out make up the 60 cells of the bag view. They are kept
    // in m_removeItems so that switching to the bag can put them back.
    EXPECT_EQ(list.m_removeItems.size(), 32u);
    ASSERT_TRUE(list.boxes(6)[0]->hasItem());
    EXPECT_EQ(list.boxes(6)[0]->getStitem()->dwBaseID, kRing);
    for (int i = 0; i < list.count(); ++i)
        if (list.boxes(i)[0]->hasItem()) {
            EXPECT_NE(list.boxes(i)[0]->getStitem()->dwBaseID, kWing) << i;
        }

    // The ring is placed while the worn view is showing, then the view changes to the bag, which
    // has no cell for it. The selected id has to outlive that change, which is checked after the
    // return to the worn view.
    w->setItembaseMsg(ring);
    w->getTabButton(forgingDialog::kBagBtn)->onClick();
    EXPECT_EQ(list.count(), 60);
    EXPECT_TRUE(list.m_removeItems.empty());
    EXPECT_EQ(list.boxes(0)[0]->getStitem()->dwBaseID, kSword);
    EXPECT_EQ(list.boxes(1)[0]->getStitem()->dwBaseID, kHelmet);
    EXPECT_FALSE(list.boxes(2)[0]->hasItem());
    // The id strings stand in the order of the filled cells, so index 0 belongs to box 0 and index
    // 1 to box 1.
    EXPECT_EQ(list.tmp_bagEqLocals, (std::vector<std::string>{sword->getItemId2(), list.boxes(1)[0]->getStitem()->getItemId2()}));

    // Back to the worn view twice: the cells are taken out once.
    w->getTabButton(forgingDialog::kWornBtn)->onClick();
    w->getTabButton(forgingDialog::kWornBtn)->onClick();
    EXPECT_EQ(list.count(), 28);
    EXPECT_EQ(list.m_removeItems.size(), 32u);
    EXPECT_EQ(list.m_cCurSelectedItemID2, ring->getItemId2());

    // A changed record redraws its own cell, only in its view.
    auto changed = record(kSword, 3, 6);
    // The bag's record is updated first and the window told second, while the worn view is up and
    // the sword has no cell to redraw. The new level 6 must then show once the bag view is built.
    ui::bag::getstItem(sword->getItemId())->cloneitem(*changed);
    w->RefbagItem_single(*changed);
    w->getTabButton(forgingDialog::kBagBtn)->onClick();
    EXPECT_EQ(list.boxes(0)[0]->getStitem()->btStrengCount, 6);
}

TEST_F(ForgingWindow, ALevelFiveItemPreviewsTheNextLevelAndStrengthensOncePerGap) {
    const auto sword = carried(kSword, 3, 5);
    auto w = open();
    w->setItembaseMsg(sword);
    // Current level 5 (DC 20-60 + 5-12), next level 6 (+ 6-14).
    EXPECT_NE(label(*w, forgingDialog::kLabelL).find("25 - 72"), std::string::npos) << label(*w, 73);
    EXPECT_NE(label(*w, forgingDialog::kLabelR).find("26 - 74"), std::string::npos) << label(*w, 74);
    // The gold of level 6 (6000) against gold and bound gold of 6000: equal is not enough.
    EXPECT_EQ(label(*w, forgingDialog::kCost), "6000");
    EXPECT_EQ(w->getLabel(forgingDialog::kCost)->textColor(), forgingDialog::kRed);
    // The option's price 60 against money 60: equal is enough.
    EXPECT_NE(label(*w, forgingDialog::kPrice).find("<font color='#ffcc00'>60</font>"), std::string::npos);
    EXPECT_NE(label(*w, forgingDialog::kOdds).find("58%"), std::string::npos) << label(*w, 153);
    EXPECT_TRUE(visible(*w, forgingDialog::kUseMoney));
    EXPECT_EQ(visibleStars(*w), 12);
    // Panel 29 is the first star, so star n is panel 28 + n. At level 5 panels 29 to 33 are lit
    // with "forging_starm", and panel 34, the sixth star, is still "forging_star".
    EXPECT_EQ(w->getPanel(29)->getImageURL(), "forging_starm");
    EXPECT_EQ(w->getPanel(34)->getImageURL(), "forging_star");
    EXPECT_EQ(w->getButton(forgingDialog::kStrengthenBtn)->text(), "强化");

    // The last click is put so far back that the first press passes whatever the clock reads: at
    // least 10000000 has gone by against a gap of 1000000. The second press follows at once and
    // falls inside the gap.
    w->m_pressGap.m_iBtnClickGap = 1000000;
    w->m_pressGap.m_iBtnClickTime = -10000000;
    rt::Event press(starling::events::Event::TRIGGERED);
    w->onIntensify(press);
    w->onIntensify(press);
    // One call for two presses. The number after the backtick is the one the reply starts with, so
    // the answer to this request arrives as "1+result".
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeiqianghua(2," + sword->getItemId2() + ",forgingDialog`1)"}));
    EXPECT_EQ(notices().back(), "操作过于频繁,请稍后再试");

    // With the option the odds are 100 and the request starts with "3,".
    w->getCheckbox(forgingDialog::kUseMoney)->setSelected(true);
    w->__onSelectUseMoney(press);
    EXPECT_NE(label(*w, forgingDialog::kOdds).find("100%"), std::string::npos);
    // A gap of 0 lets the next press through, which would otherwise still be held back by the
    // press above.
    w->m_pressGap.m_iBtnClickGap = 0;
    clearCalls();
    w->onIntensify(press);
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeiqianghua(3," + sword->getItemId2() + ",forgingDialog`1)"}));

    // Success: the new record is placed again and star 6 flashes.
    ui::bag::getstItem(sword->getItemId())->btStrengCount = 6;
    // The reply names neither item nor level. The bag's record therefore has to hold level 6
    // before the reply is handled, or the old level would be drawn again.
    w->OnScriptMsg({"1+1"});
    // rfind with position 0 returns 0 only when the name starts with the prefix, so the check
    // holds for whichever frame of the animation is showing.
    EXPECT_EQ(w->m_cAnimat->nowFrameName().rfind("forging_suc", 0), 0u) << w->m_cAnimat->nowFrameName();
    EXPECT_TRUE(w->m_cStarAnimat->visible());
    EXPECT_EQ(w->getPanel(34)->getImageURL(), "forging_starm");
    // Failure plays its own animation.
    w->OnScriptMsg({"1+2"});
    EXPECT_EQ(w->m_cAnimat->nowFrameName().rfind("forging_sb", 0), 0u);
}

TEST_F(ForgingWindow, TheCapsOfTheLevelTable) {
    struct Case {
        const char* what;
        // The level and the locked slots share the 12 places. Level 10 with 2 locked uses them all
        // (10 + 2 = 12), so that item has no next level until the locked slots are cleared.
        int base, level, locked;
        int stars;
        bool full, clearCaption, option;
    };
    const Case cases[] = {
        {"level 11 previews 12", kSword, 11, 0, 12, false, false, true},
        {"fully strengthened", kSword, 12, 0, 12, true, false, true},
        {"locked up", kSword, 10, 2, 10, false, true, true},
        {"a 100% row", kRing, 0, 0, 12, false, false, false},
    };
    // Each case takes an id of its own, 11 to 14, so a lookup by id can't find the item of an
    // earlier case.
    uint32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto it = carried(c.base, ++id, c.level, c.locked);
        auto w = open();
        w->m_pressGap.m_iBtnClickGap = 0;
        w->setItembaseMsg(it);
        EXPECT_EQ(visibleStars(*w), c.stars);
        EXPECT_EQ(visible(*w, forgingDialog::kFullPanel), c.full);
        EXPECT_EQ(w->m_nIsNeedAdd, c.clearCaption);
        EXPECT_EQ(w->getButton(forgingDialog::kStrengthenBtn)->text(), c.clearCaption ? "清除失败" : "强化");
        EXPECT_EQ(visible(*w, forgingDialog::kUseMoney), c.option);
        EXPECT_EQ(visible(*w, forgingDialog::kPrice), c.option);
        // With no next level there is nothing to pay and nothing to compare: the left part moves
        // to the middle of its parent and both texts are the same.
        if (c.full) {
            EXPECT_EQ(label(*w, forgingDialog::kCost), "0");
            EXPECT_EQ(w->getLabel(forgingDialog::kCost)->textColor(), forgingDialog::kYellow);
            const auto now = w->getPanel(forgingDialog::kNowPart);
            EXPECT_EQ(now->x(), (now->parent()->width() - now->width()) * 0.5);
            EXPECT_EQ(label(*w, forgingDialog::kLabelL), label(*w, forgingDialog::kLabelR));
        }
        if (c.level == 11) {
            // The blade's base 20-60 with level 12's 12-26 gives 32 and 86, so the last row of the
            // table is still reached from level 11.
            EXPECT_NE(label(*w, forgingDialog::kLabelR).find("32 - 86"), std::string::npos);
        }
        if (!c.option) {
            EXPECT_NE(label(*w, forgingDialog::kOdds).find("100%"), std::string::npos);
        }
        if (c.clearCaption) {
            // Level 10 clears with money: the row's 50 against money 60.
            EXPECT_EQ(label(*w, forgingDialog::kCost), "50");
            EXPECT_EQ(label(*w, forgingDialog::kCostCaption), "元宝:");
            clearCalls();
            rt::Event press(starling::events::Event::TRIGGERED);
            w->onIntensify(press);
            // The first argument is empty here, hence the comma right after the bracket.
            EXPECT_EQ(calls(), (std::vector<std::string>{"qianghua_qingchushibai(," + it->getItemId2() +
                                                         ",forgingDialog`6)"}));
            // Takes the locked slots off the record as a successful clearing would. The reply
            // makes the window read it again: level 10 with 0 locked has room once more, so all 12
            // stars return and the button strengthens again.
            ui::bag::getstItem(it->getItemId())->btStrengKongCount0 = 0;
            w->OnScriptMsg({"6+1"});
            EXPECT_FALSE(w->m_nIsNeedAdd);
            EXPECT_EQ(visibleStars(*w), 12);
        }
        w->Close();
    }
}

TEST_F(ForgingWindow, RepliesWithoutAResultOnlyRefreshTheMoney) {
    const auto sword = carried(kSword, 3, 5);
    const auto soul = carried(kSoul, 4, 0);
    auto w = open();
    w->setItembaseMsg(soul);
    EXPECT_EQ(label(*w, forgingDialog::kLabelL), "") << "a soul item at 0 and 0 has no text";
    EXPECT_NE(label(*w, forgingDialog::kLabelR).find("1-4"), std::string::npos) << label(*w, forgingDialog::kLabelR);
    w->setItembaseMsg(sword);
    const std::string before = label(*w, forgingDialog::kLabelL);
    Game::mainPlayer()->set_m_dwMoney(123);
    w->m_dwI64ID = sword->getItemId();
    // The record moves to level 9 while the label still shows level 5. A reply that wrongly placed
    // the item again would change the text, and the id set above gives it an item to find.
    ui::bag::getstItem(sword->getItemId())->btStrengCount = 9;
    // Covers result 0 for known requests, a request number the window doesn't use, a reply without
    // a result and an empty one.
    for (const char* reply : {"1+0", "9+1", "6+0", "2+0", "1", ""}) {
        SCOPED_TRACE(reply);
        w->OnScriptMsg({reply});
        EXPECT_EQ(label(*w, forgingDialog::kMoney), "123");
        EXPECT_EQ(label(*w, forgingDialog::kBindMoney), "7");
        EXPECT_EQ(label(*w, forgingDialog::kLabelL), before);
        EXPECT_FALSE(w->m_cAnimat->visible());
    }
    // After a tab change the id is gone: a success places nothing and flashes no star.
    w->changePanel(0);
    // The animation belongs to the result alone and still plays, while the cell and the star flash
    // need an item.
    w->OnScriptMsg({"1+1"});
    EXPECT_FALSE(w->m_cEquipItembox->hasItem());
    EXPECT_FALSE(w->m_cStarAnimat->visible());
    EXPECT_TRUE(w->m_cAnimat->visible());
    // Unticking the option with an empty cell keeps it as shown.
    w->getCheckbox(forgingDialog::kUseMoney)->setSelected(false);
    rt::Event press(starling::events::Event::TRIGGERED);
    w->__onSelectUseMoney(press);
    EXPECT_TRUE(visible(*w, forgingDialog::kUseMoney));
    w->onIntensify(press);
    EXPECT_EQ(notices().back(), "请先放入要强化的装备");
}

}  // namespace
}  // namespace forgingtest
