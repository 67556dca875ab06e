// The refining window: the equipment list, the pages, the refine page's pick, re-roll, save,
// smart mode with its automatic re-roll, the maximum values, the refresh and the animations.
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "ui/item/itembox.h"
#include "ui/xilian/XilianFixture.h"

namespace xiliantest {
namespace {

using StructDefines::stItem;

std::string pick(const stItem& it) { return "ZhuangbeiXiLian(XilianDialog`3," + const_cast<stItem&>(it).getItemId2() + ",172,0,)"; }

TEST_F(RefiningWindow, TheWornViewListsRefinableEquipmentInOrderAndTheBagViewAddsTheOtherCells) {
    worn(kClothes, 1, 2);
    worn(kSword, 2, 3);
    worn(kRing, 3, 6);
    // A wing is never listed, whatever its record says.
    worn(kWing, 4, 15);
    auto ringAsWing = worn(kRing, 5, 15);
    worn(kHelmet, 6, 0);
    worn(kPlainRing, 7, 7);
    carried(kNecklace, 10);
    carried(kSword, 11);
    carried(kShoes, 12);
    auto w = open();
    EXPECT_EQ(w->m_cList.count(), XilianDialog::HERO_COUNT);
    EXPECT_EQ(listed(*w), (std::vector<int>{kRing, kHelmet}));
    // The cells step 100 across and 97 down.
    EXPECT_EQ(w->m_cList.cell(5)->x(), 100);
    EXPECT_EQ(w->m_cList.cell(5)->y(), 97);

    w->getTabButton(XilianDialog::kBagBtn)->onClick();
    EXPECT_EQ(w->m_cList.count(), 60);
    EXPECT_EQ(listed(*w), (std::vector<int>{kNecklace, kShoes}));
    EXPECT_TRUE(selected(w->getTabButton(XilianDialog::kBagBtn)));
    EXPECT_FALSE(selected(w->getTabButton(XilianDialog::kWornBtn)));
    w->getTabButton(XilianDialog::kWornBtn)->onClick();
    EXPECT_EQ(w->m_cList.count(), XilianDialog::HERO_COUNT);
    EXPECT_EQ(w->m_cList.tmp_bagEqLocals.size(), 2u);
    (void)ringAsWing;
}

TEST_F(RefiningWindow, APickAsksTheServerAndTheRepliesFillBothViews) {
    auto ring = worn(kRing, 3, 6, {{3, 120}, {4, 80}});
    auto w = open();
    w->setItemBaseMsg(ring);
    EXPECT_EQ(calls(), (std::vector<std::string>{pick(*ring)}));
    EXPECT_TRUE(visible(*w, XilianDialog::kMaxBtn));
    EXPECT_EQ(w->m_cList.m_cCurSelectedItemID2, ring->getItemId2());
    // Before the server answered: refused, nothing sent.
    clearCalls();
    w->onReroll(*std::make_shared<rt::Event>("triggered"));
    w->onSave(*std::make_shared<rt::Event>("triggered"));
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(lastNotice(), text("system", 240));

    w->OnScriptMsg({"3+" + ring->getItemId2() + "+3=120-4=80-17=5-25=700+3=130-4=10"});
    EXPECT_EQ(lines(*w->propsViewLeft).size(), 3u);
    EXPECT_EQ(w->CleraR, "3=130-4=10");
    EXPECT_EQ(arrows(*w->propsViewRight), (std::vector<int>{2}));
    rt::Event e("triggered");
    w->onReroll(e);
    EXPECT_EQ(calls(), (std::vector<std::string>{"ZhuangbeiXiLian(XilianDialog`4," + ring->getItemId2() +
                                                 ",172,1,3+4+17+25,0)"}));
    // A success plays animation 1, shows the new result and marks what rose and fell.
    w->OnScriptMsg({"4+1+3=110-4=10-17=6+0"});
    EXPECT_EQ(w->m_cAnimat->nowFrameName().rfind("xilian_suc", 0), 0u) << w->m_cAnimat->nowFrameName();
    EXPECT_EQ(w->m_iCurType, 1);
    EXPECT_EQ(arrows(*w->propsViewRight), (std::vector<int>{1, 2}));
    EXPECT_EQ(w->CleraR, "3=110-4=10-17=6");
    // A failure keeps the result's lines and computes the arrows again.
    w->m_iCurType = -1;
    w->OnScriptMsg({"4+0+3=1+0"});
    EXPECT_EQ(w->m_iCurType, -1);
    EXPECT_EQ(lines(*w->propsViewRight).size(), 2u);
    EXPECT_EQ(w->CleraR, "3=110-4=10-17=6");

    clearCalls();
    w->onSave(e);
    EXPECT_EQ(calls(), (std::vector<std::string>{"ZhuangbeiXiLian(XilianDialog`5," + ring->getItemId2() + ",172,2,)"}));
    w->OnScriptMsg({"5+3=110-4=10-17=6"});
    EXPECT_TRUE(lines(*w->propsViewRight).empty());
    EXPECT_EQ(lines(*w->propsViewLeft).size(), 2u);
    EXPECT_TRUE(w->CleraR.empty());

    // The second material sends 173; the boxes keep one of the two.
    auto b = w->getCheckbox(XilianDialog::kOptionB);
    b->setSelected(true);
    b->dispatchEvent(std::make_shared<starling::events::Event>(starling::events::Event::TRIGGERED, true));
    EXPECT_FALSE(w->getCheckbox(XilianDialog::kOptionA)->selected());
    clearCalls();
    w->onReroll(e);
    EXPECT_EQ(calls(), (std::vector<std::string>{"ZhuangbeiXiLian(XilianDialog`4," + ring->getItemId2() +
                                                 ",173,1,3+4+17,0)"}));
}

TEST_F(RefiningWindow, RepliesWithMissingOrOddFieldsChangeOnlyWhatTheySay) {
    auto ring = carried(kRing, 3, {{3, 120}});
    auto w = picked(ring, "3=120");
    // A reply 4 that marks the item refined drops the pending result.
    w->OnScriptMsg({"4+1+3=99+1"});
    EXPECT_TRUE(lines(*w->propsViewRight).empty());
    EXPECT_TRUE(w->CleraR.empty());
    // Missing fields read as empty texts: the views keep their lines.
    for (const char* r : {"4", "4+1", "5", "9+1", "8", "1+2+3", "0", "", "12+x", "x+y"}) w->OnScriptMsg({r});
    w->OnScriptMsg({});
    EXPECT_EQ(lines(*w->propsViewLeft).size(), 1u);
    // The first reply with empty current properties takes the re-roll's text as the current.
    auto bare = carried(kNecklace, 4);
    rt::Event e("triggered");
    stage.frame(1600);
    w->setItemBaseMsg(bare);
    w->OnScriptMsg({"3+" + bare->getItemId2() + "++"});
    EXPECT_TRUE(w->m_cbool);
    w->OnScriptMsg({"4+0+17=5+0"});
    EXPECT_FALSE(w->m_cbool);
    EXPECT_EQ(lines(*w->propsViewLeft).size(), 1u);
}

TEST_F(RefiningWindow, TwoPicksWithinTheGapKeepTheFirstAndOddItemsAreRefused) {
    auto ring = carried(kRing, 3);
    auto shoes = carried(kShoes, 4);
    auto sword = carried(kSword, 5);
    auto w = open();
    w->getTabButton(XilianDialog::kBagBtn)->onClick();
    w->setItemBaseMsg(ring);
    stage.frame(1000);
    w->setItemBaseMsg(shoes);
    EXPECT_EQ(lastNotice(), text("xilian_str", 4));
    EXPECT_EQ(w->ST->getItemId2(), ring->getItemId2());
    EXPECT_EQ(w->m_cList.m_cCurSelectedItemID2, ring->getItemId2());
    EXPECT_EQ(calls().size(), 1u);
    stage.frame(600);
    w->setItemBaseMsg(sword);
    EXPECT_EQ(lastNotice(), text("xilian_str", 5));
    EXPECT_EQ(w->m_cList.m_cCurSelectedItemID2, ring->getItemId2());
    w->setItemBaseMsg(shoes);
    EXPECT_EQ(w->ST->getItemId2(), shoes->getItemId2());
    EXPECT_EQ(calls().back(), pick(*shoes));
    // Re-roll, save and smart mode without an item.
    w->ST.reset();
    rt::Event e("triggered");
    for (auto h : {&XilianDialog::onReroll, &XilianDialog::onSave, &XilianDialog::onSmart}) {
        notices();
        ((*w).*h)(e);
        EXPECT_EQ(lastNotice(), text("xilian_str", 0));
    }
}

TEST_F(RefiningWindow, SmartModeLocksALineAndTicksUntilTheServerStops) {
    auto ring = worn(kRing, 3, 6, {{3, 120}, {4, 80}});
    auto w = picked(ring, "3=120-4=80-17=5", "3=130-4=1");
    rt::Event e("triggered");
    // A pending result: saved first.
    w->onSmart(e);
    EXPECT_EQ(lastNotice(), text("xilian_str", 2));
    EXPECT_FALSE(w->checkBox);
    w->OnScriptMsg({"5+3=130-4=1-17=5"});
    w->onSmart(e);
    ASSERT_TRUE(w->checkBox);
    for (int id : {XilianDialog::kLeaveBtn, XilianDialog::kAutoBtn, XilianDialog::kShopOption}) EXPECT_TRUE(visible(*w, id)) << id;
    for (int id : {XilianDialog::kRerollBtn, XilianDialog::kSaveBtn, XilianDialog::kSmartBtn}) EXPECT_FALSE(visible(*w, id)) << id;
    EXPECT_EQ(w->m_cBlack->y(), XilianDialog::kOptionSmartY);
    EXPECT_TRUE(w->propsViewLeft->showViewLst[0]->checkShown());

    // Without a locked line the start is refused.
    w->onAutoToggle(e);
    EXPECT_EQ(lastNotice(), text("xilian_str", 11));
    EXPECT_FALSE(w->isAUTO);
    EXPECT_EQ(w->getButton(XilianDialog::kAutoBtn)->text(), text("btnText", 21));
    stage.frame(600);
    EXPECT_TRUE(calls().empty());

    w->propsViewLeft->showViewLst[0]->setCheck(true);
    w->onAutoToggle(e);
    ASSERT_TRUE(w->isAUTO);
    EXPECT_EQ(w->getButton(XilianDialog::kAutoBtn)->text(), text("btnText", 22));
    EXPECT_TRUE(visible(*w, XilianDialog::kCover1));
    EXPECT_TRUE(visible(*w, XilianDialog::kCover2));
    EXPECT_FALSE(w->propsViewLeft->showViewLst[0]->check_m->touchable());
    const std::string tick = "ZhuangbeiXiLian(XilianDialog`9," + ring->getItemId2() + ",172,3,3+4,";
    // Each paid tick waits for the answer to the last.
    run(1100);
    EXPECT_EQ(calls(), (std::vector<std::string>{tick + "0)"}));
    w->OnScriptMsg({"9+1+3=130-4=1-17=5"});
    run(500);
    EXPECT_EQ(calls(), (std::vector<std::string>{tick + "0)", tick + "0)"}));
    w->OnScriptMsg({"9+1+3=130-4=1-17=5"});
    // The shop option sends 1.
    w->m_cShop->setSelected(true);
    clearCalls();
    run(500);
    EXPECT_EQ(calls(), (std::vector<std::string>{tick + "1)"}));
    // Covered tabs and refused picks while it runs.
    w->getTabButton(XilianDialog::kCover1)->onClick();
    EXPECT_EQ(lastNotice(), text("xilian_str", 13));
    EXPECT_EQ(w->m_nType, 0);
    w->setItemBaseMsg(ring);
    EXPECT_EQ(lastNotice(), text("xilian_str", 3));
    // Reply 9 shows the tick's result on both sides.
    w->OnScriptMsg({"9+1+3=140-4=2-17=5"});
    EXPECT_NE(lines(*w->propsViewLeft)[0].find("2-140"), std::string::npos);
    EXPECT_EQ(lines(*w->propsViewRight).size(), 2u);
    // 9+0 stops at once: no further tick.
    w->OnScriptMsg({"9+0+"});
    EXPECT_FALSE(w->isAUTO);
    EXPECT_FALSE(visible(*w, XilianDialog::kCover1));
    EXPECT_TRUE(w->propsViewLeft->showViewLst[0]->check_m->touchable());
    clearCalls();
    run(2000);
    EXPECT_TRUE(calls().empty());
    w->setItemBaseMsg(ring);
    EXPECT_EQ(calls(), (std::vector<std::string>{pick(*ring)}));

    // Leaving smart mode puts the page back.
    w->onLeaveSmart(e);
    EXPECT_FALSE(w->checkBox);
    EXPECT_TRUE(visible(*w, XilianDialog::kRerollBtn));
    EXPECT_FALSE(visible(*w, XilianDialog::kShopOption));
    EXPECT_FALSE(w->m_cShop->selected());
    EXPECT_EQ(w->m_cBlack->y(), XilianDialog::kOptionY);
}

// The automatic re-roll running on a ready item in smart mode with its first line locked.
std::shared_ptr<XilianDialog> running(RefiningWindow* f, std::shared_ptr<XilianDialog> w) {
    (void)f;
    rt::Event e("triggered");
    w->onSmart(e);
    w->propsViewLeft->showViewLst[0]->setCheck(true);
    w->onAutoToggle(e);
    EXPECT_TRUE(w->isAUTO);
    return w;
}

TEST_F(RefiningWindow, NoTickIsLeftWhenTheWindowGoesByCloseOrByDispose) {
    for (bool byClose : {true, false}) {
        auto ring = worn(kRing, byClose ? 3 : 4, 6, {{3, 120}, {4, 80}});
        auto w = running(this, picked(ring, "3=120-4=80"));
        run(600);
        EXPECT_EQ(calls().size(), 1u) << byClose;
        if (byClose) {
            w->onClose();
        } else {
            w->dispose();
        }
        if (auto still = XilianDialog::instance()) still->Close();
        w.reset();
        clearCalls();
        run(2000);
        EXPECT_TRUE(calls().empty()) << byClose;
    }
}

TEST_F(RefiningWindow, PageSwitchesResetTheRefinePageAndTheSamePageChangesNothing) {
    auto ring = worn(kRing, 3, 6, {{3, 120}, {4, 80}});
    auto w = running(this, picked(ring, "3=120-4=80"));
    const auto tab = w->getTab(XilianDialog::kTab);
    const std::string title = w->m_titlenameimagename;
    tab->setSelectIndex(0, true);
    EXPECT_EQ(w->m_titlenameimagename, title);
    // The transfer page leaves smart mode, stops the ticks and drops the item.
    tab->setSelectIndex(2);
    EXPECT_EQ(w->m_nType, 2);
    EXPECT_FALSE(w->isAUTO);
    EXPECT_FALSE(w->checkBox);
    EXPECT_FALSE(w->ST);
    EXPECT_TRUE(w->BB);
    EXPECT_FALSE(w->m_cwash->hasItem());
    EXPECT_FALSE(visible(*w, XilianDialog::kMaxBtn));
    EXPECT_EQ(w->m_titlenameimagename, "xilian_zbxl_1");
    clearCalls();
    run(1000);
    EXPECT_TRUE(calls().empty());
    tab->setSelectIndex(1);
    EXPECT_EQ(w->m_titlenameimagename, "xilian_zbfj_1");
    EXPECT_FALSE(visible(*w, XilianDialog::kWornBtn));
    EXPECT_EQ(w->getTabButton(XilianDialog::kBagBtn)->x(), XilianDialog::kBagBtnAloneX);
    tab->setSelectIndex(0);
    EXPECT_EQ(w->m_titlenameimagename, "xilian_zbzy_1");
    EXPECT_EQ(w->getTabButton(XilianDialog::kBagBtn)->x(), XilianDialog::kBagBtnX);
    EXPECT_TRUE(selected(w->getTabButton(XilianDialog::kWornBtn)));
}

TEST_F(RefiningWindow, MaximumValuesShowInTheirPanelUntilATapElsewhere) {
    auto ring = worn(kRing, 3, 6, {{3, 120}, {4, 80}});
    auto w = picked(ring, "3=120-4=80");
    const auto btn = w->getButton(XilianDialog::kMaxBtn);
    rt::Event e("triggered");
    w->onMaxValues(e);
    EXPECT_EQ(calls(), (std::vector<std::string>{"GetZhuangBeiXilianMaxValue(XilianDialog`8," + ring->getItemId2() + ")"}));
    EXPECT_TRUE(visible(*w, XilianDialog::kMaxPanel));
    w->OnScriptMsg({"8+3=300-4=200-25=2000"});
    EXPECT_EQ(lines(*w->m_cYLpan).size(), 2u);
    // An event without a touch is ignored; a touch from the button itself keeps the panel.
    w->getButton(XilianDialog::kSaveBtn)->dispatchEvent(
        std::make_shared<starling::events::Event>(starling::events::Event::TRIGGERED, true));
    EXPECT_TRUE(visible(*w, XilianDialog::kMaxPanel));
    w->getButton(XilianDialog::kSaveBtn)->callclick();
    EXPECT_FALSE(visible(*w, XilianDialog::kMaxPanel));
    (void)btn;
}

TEST_F(RefiningWindow, AChangedItemRedrawsOnlyWhenListed) {
    auto ring = worn(kRing, 3, 6, {{3, 120}, {4, 80}});
    auto w = picked(ring, "3=120-4=80");
    // Not in the list: the slot and the view stay.
    auto other = record(kRing, 3, {{3, 500}});
    w->m_cList.tmp_bagEqLocals.clear();
    w->RefbagItem_single(*other);
    EXPECT_NE(lines(*w->propsViewLeft)[0].find("80-120"), std::string::npos);
    // Listed: the cell, the slot and the left view follow the item's records.
    w->getTabButton(XilianDialog::kWornBtn)->onClick();
    ui::character::characterDialog::getstItem(ring->getItemId())->cloneitem(*other);
    w->RefbagItem_single(*other);
    EXPECT_EQ(lines(*w->propsViewLeft).size(), 1u);
    EXPECT_NE(lines(*w->propsViewLeft)[0].find("0-500"), std::string::npos) << lines(*w->propsViewLeft)[0];
}

TEST_F(RefiningWindow, AnimationEntriesThatAreMissingOrShortPlayNothing) {
    auto w = open();
    w->m_aniTbl = {"xilian_suc,10,1,2", "xilian_zy,,1,2", "xilian_fj,3"};
    for (int n : {0, 2, 3, 4, 99}) {
        w->startAni(n);
        EXPECT_FALSE(w->m_cAnimat->visible()) << n;
        EXPECT_EQ(w->m_iCurType, n);
    }
    w->startAni(1);
    EXPECT_TRUE(w->m_cAnimat->visible());
    EXPECT_EQ(w->m_cAnimat->x(), 1);
}

}  // namespace
}  // namespace xiliantest
