// The hundred-server window end to end against the test server on the sample world, whose event
// service answers from assets/events/hundredSer.txt: the window by name, the charge gift's two
// tiers with the claim of tier 1, and the fight rank's names, award and claim.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "starling/utils/BdfManager.h"
#include "ui/active/EventWindowSession.h"
#include "ui/active/YunHundredSerDialog.h"
#include "ui/item/itembox.h"
#include "ui/control.h"
#include "ui/treasure/treasuredialog.h"

namespace {

using ui::active::YunHundredSerDialog;
using Window = std::shared_ptr<YunHundredSerDialog>;

// Returns an empty string when the table has no such entry, so a lookup miss shows up as a failed
// caption comparison instead of a null dereference.
std::string text(const char* section, int n) {
    const auto t = starling::utils::BdfManager::getGlobalString(section, n);
    return t ? *t : std::string();
}

// The base session is set up through three members filled in the constructor. The layouts go
// beyond the event window's own because the last test goes on to open the treasure window.
class HundredSerEndToEnd : public eventwindowtest::EventWindowSession<YunHundredSerDialog> {
protected:
    HundredSerEndToEnd() {
        atlas = "ui_hundredSer";
        ops = {"festival_op1"};
        layouts = {"hundredSer", "itemshowpanel", "ui_chong", "treasuredialog", "treasure2dialog"};
    }
    // Returns null if the window is absent or its nine tabs do not appear, so callers assert on
    // the result before using it. EXPECT is used here because gtest's ASSERT macros cannot be used
    // in a function that returns a value.
    Window openWindow() {
        EXPECT_TRUE(openByIcon("YunHundredSerDialog"));
        auto d = YunHundredSerDialog::instance();
        EXPECT_TRUE(d);
        if (!d || !run([&] { return d->m_cells.size() == 9; })) return nullptr;
        return d;
    }
    static size_t itemCount(const std::shared_ptr<component::K3Panel>& p) {
        size_t n = 0;
        // Other children of the panel are skipped: the cast yields null for them and the
        // comparison adds 0. A null panel counts as 0 items, which lets this be polled before the
        // page is drawn.
        for (int i = 0; p && i < p->numChildren(); ++i) n += std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i)) != nullptr;
        return n;
    }
};

TEST_F(HundredSerEndToEnd, ChargeGiftTiersAndTheClaimOfTierOne) {
    enter();
    const auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(recorded("BaiFuHuoDongViewControl(YunHundredSerDialog`0)"));
    EXPECT_EQ(tabIds(*d), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // Tab 1 is shown first: its call, both tiers drawn and tier 1 selected.
    ASSERT_TRUE(recorded("BaiFu_meirichongzhi(YunHundredSerDialog`1,0)"));
    // Waits for tier 2's three items and a selected tab; the checks below then read the page once,
    // without polling.
    ASSERT_TRUE(run([&] { return itemCount(d->getPanel(202)) == 3 && d->m_cCurChargeTab; }));
    EXPECT_EQ(itemCount(d->getPanel(201)), 2u);
    EXPECT_EQ(d->m_cCurChargeTab, d->getPanel(204));
    EXPECT_EQ(d->getPanel(204)->getImageURL(), "hundredSer_awardIcon2");
    EXPECT_TRUE(d->getPanel(197)->visible());
    EXPECT_FALSE(d->getPanel(198)->visible());
    // Caption 0 is the claim and caption 6 the recharge jump, so tier 1 can be claimed while tier
    // 2 is not reached yet.
    EXPECT_EQ(d->getButton(199)->text(), text("btnText", 0));
    EXPECT_EQ(d->getButton(208)->text(), text("btnText", 6));
    ASSERT_TRUE(tap(*d->getButton(199)));
    ASSERT_TRUE(recorded("BaiFu_meirichongzhi(YunHundredSerDialog`1,1)"));
    // The button turning untouchable marks the claim's answer as applied. Only then are the grey
    // image and the service's own list of claims compared.
    ASSERT_TRUE(run([&] { return !d->getButton(199)->touchable(); }));
    EXPECT_EQ(d->getButton(199)->getImageURL(), "hundredSer_btnGray2");
    EXPECT_EQ(events->chargeClaims("YunHundredSerDialog", "1"), (std::vector<std::string>{"1"}));
    // Tier 2's tab swaps the panels and the images.
    ASSERT_TRUE(tap(*d->getPanel(205)));
    EXPECT_TRUE(d->getPanel(198)->visible());
    EXPECT_FALSE(d->getPanel(197)->visible());
    EXPECT_EQ(d->getPanel(205)->getImageURL(), "hundredSer_awardIcon2");
    EXPECT_EQ(d->getPanel(204)->getImageURL(), "hundredSer_awardIcon");
}

TEST_F(HundredSerEndToEnd, FightRankNamesAwardAndClaim) {
    enter();
    const auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tapTab(*d, "3"));
    ASSERT_TRUE(recorded("BaiFuFightRank(YunHundredSerDialog`3,0)"));
    // The description label starts out empty, so its text serves as the sign that the rank answer
    // has been drawn.
    ASSERT_TRUE(run([&] { return !d->getLabel(187)->text().empty(); }));
    EXPECT_EQ(d->getLabel(184)->text(), "Zuz");
    EXPECT_EQ(d->getLabel(185)->text(), "Ada");
    // Third place has no name, and the window shows a stock string instead.
    EXPECT_EQ(d->getLabel(186)->text(), text("system", 242));
    EXPECT_EQ(d->m_cRankItem->m_nItemId, 8550);
    ASSERT_TRUE(tap(*d->getButton(183)));
    ASSERT_TRUE(recorded("BaiFuFightRank(YunHundredSerDialog`3,1)"));
    ASSERT_TRUE(run([&] { return !d->getButton(183)->touchable(); }));
    EXPECT_EQ(d->getButton(183)->text(), text("btnText", 1));
    // State 2 means claimed, matching caption 1 on the button.
    EXPECT_EQ(events->fightRankState("YunHundredSerDialog", "3"), 2);
}

// Tab 5's button: the treasure window opens and the event window closes.
TEST_F(HundredSerEndToEnd, TheTreasureTabOpensTheTreasureWindow) {
    enter();
    const auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tapTab(*d, "5"));
    // Tab 5 has no page call of its own; selecting it sends just the time call, on number 98 with
    // the activity id.
    ASSERT_TRUE(recorded("BaiFuhuodong_shijian(YunHundredSerDialog`98,5)"));
    ui::control::getme()->openBtnindexLst = {"4"};
    ASSERT_TRUE(tap(*d->getButton(116)));
    // Neither window check polls: the switch must be complete when the tap returns.
    EXPECT_FALSE(YunHundredSerDialog::instance());
    EXPECT_TRUE(ui::treasure::treasuredialog::instance());
    ASSERT_TRUE(recorded("cangbaoge_getrecord(treasuredialog`7)"));
    // Guarded because the EXPECT above does not end the test when the window is absent.
    if (auto t = ui::treasure::treasuredialog::instance()) t->Close();
}

}  // namespace
