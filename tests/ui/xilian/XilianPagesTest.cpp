// The refining window's decompose and transfer pages: the candidate test of the bag view against
// the pick test, the slots, the decompose button, the result with its timer, the transfer's
// source and target, and the pages' edge cases as one table.
#include <functional>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "starling/events/Event.h"
#include "support/starling/Finger.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/xilian/XilianFixture.h"

namespace xiliantest {
namespace {

using StructDefines::stItem;

// The list's highlight and the transfer calls use this form of an item's id, while the decompose
// slots and the decompose call use szI64IDstr, so the tests must compare each with its own form.
std::string id2(const std::shared_ptr<stItem>& it) { return it->getItemId2(); }

class Pages : public RefiningWindow {
protected:
    // Reuses the live window if there is one, so repeated calls within a test only switch tabs.
    // After a Close the next call opens a new window. Index 0 is the refine page, 1 decompose and
    // 2 transfer.
    std::shared_ptr<XilianDialog> page(int n) {
        auto w = XilianDialog::instance() ? XilianDialog::instance() : open();
        w->getTab(XilianDialog::kTab)->setSelectIndex(n);
        stage.frames(2);
        return w;
    }
    // The base ids shown in the four slots (0 for an empty one).
    static std::vector<int> slots(const XilianDialog& w) {
        std::vector<int> out;
        // Reads the drawn cells, not FJ_showlst, so it notices when a picture and the stored ids
        // fall out of step. A freed slot stays in the result as 0 and keeps the positions of the
        // others.
        for (const auto& b : w.FJ_showIcons) out.push_back(b->hasItem() ? b->getStitem()->dwBaseID : 0);
        return out;
    }
    // Runs until the animation of the last reply ended.
    void animationEnds(const XilianDialog& w) {
        // The bound of 200 frames of 16 ms (3.2 s) keeps a stuck animation from hanging the run.
        // The assertion below then leaves only this helper, and the calling test goes on.
        for (int i = 0; i < 200 && w.m_cAnimat->running(); ++i) stage.frame(16);
        ASSERT_FALSE(w.m_cAnimat->running());
    }
    // The result cells in panel 78: base id, count and x.
    static std::vector<std::vector<int>> results(const XilianDialog& w) {
        std::vector<std::vector<int>> out;
        const auto& p = w.m_fjShowitemPos;
        for (int i = 0; i < p->numChildren(); ++i) {
            // Children of the panel that are no item boxes are skipped, so the number of rows can
            // be smaller than numChildren.
            auto b = std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i));
            if (b) out.push_back({b->m_nItemId, b->getCount(), int(b->x())});
        }
        return out;
    }
    // Notices pile up during a test and are not cleared between steps, so the tests take this
    // count before a step and compare the difference.
    size_t noticeCount() const { return notices().size(); }
    // Runs the click handler directly, without a touch on the stage. Use tap where the touch
    // itself, or the delay between two touches, is what matters.
    void press(const std::shared_ptr<component::K3Button>& b) { b->callclick(); }
    // A finger's tap on the middle of the control.
    void tap(const std::shared_ptr<component::K3Button>& b) {
        const auto at = b->localToGlobal({b->width() / 2, b->height() / 2});
        testsupport::Finger(stage).tap(at.x, at.y);
    }
};

TEST_F(Pages, TheDecomposeListShowsTheCandidatesWhileThePickTestIsLooser) {
    struct Case {
        int base;
        int soul, streng;
        bool refined;
        // The two outcomes are kept apart: listed means the bag view offers the item, pickable
        // means setItemBaseMsg takes it. A case may be pickable without being listed, but none is
        // listed without being pickable.
        bool listed, pickable;
    };
    // The cases sit on both sides of each limit. Wear 90 and 100 pass and 89 fails both tests,
    // while 101 fails only the list's. Revive level 3 passes and 2 fails, btStrengCount 8 passes
    // and 9 fails, and one soul or one refined property is enough to refuse.
    std::vector<Case> cases = {
        {kWear90, 0, 0, false, true, true},   {kWear100, 0, 0, false, true, true},
        {kWear89, 0, 0, false, false, false}, {kWear101, 0, 0, false, false, true},
        {kRevive3, 0, 0, false, true, true},  {kRevive2, 0, 0, false, false, false},
        {kWear90, 1, 0, false, false, false}, {kWear90, 0, 8, false, true, true},
        {kWear90, 0, 9, false, false, false}, {kWear90, 0, 0, true, false, false},
        {kRing, 0, 0, false, false, false},
    };
    // Base ids 10058 to 10063, one for each subtype from 20 to 25: pickable, yet left out of the
    // list.
    for (int k = 0; k < 6; ++k) cases.push_back({kSubtype20 + k, 0, 0, false, false, true});
    std::vector<std::shared_ptr<stItem>> items;
    std::vector<int> expected;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        auto it = carried(c.base, uint32_t(100 + i), c.refined ? std::vector<std::pair<int, int>>{{3, 1}} : std::vector<std::pair<int, int>>{});
        // Both counts are set before the window is opened below, so the list is built from the
        // final values.
        it->btSoulCount = c.soul;
        it->btStrengCount = c.streng;
        items.push_back(it);
        if (c.listed) expected.push_back(c.base);
    }
    auto w = page(1);
    EXPECT_FALSE(visible(*w, XilianDialog::kWornBtn));
    // Order counts too: the expected ids are in case order, here 10052, 10053, 10056 and again
    // 10052 for the item with btStrengCount 8.
    EXPECT_EQ(listed(*w), expected);
    for (size_t i = 0; i < cases.size(); ++i) {
        // Leaving the page and coming back empties the slots and the highlight. Without it the
        // eleven pickable cases would soon fill the four slots, and the check of slot 0 would see
        // an earlier pick.
        page(2);
        page(1);
        const size_t before = noticeCount();
        w->setItemBaseMsg(items[i]);
        EXPECT_EQ(w->FJ_showlst[0] == items[i]->szI64IDstr(), cases[i].pickable) << i;
        EXPECT_EQ(w->m_cList.m_cCurSelectedItemID2 == id2(items[i]), cases[i].pickable) << i;
        if (!cases[i].pickable) {
            EXPECT_EQ(noticeCount(), before + 1) << i;
            EXPECT_EQ(lastNotice(), text("xilian_str", 6)) << i;
        }
    }
    // The other pages list the refinable items again: all but the subtypes 20 to 25.
    page(0);
    w->getTabButton(XilianDialog::kBagBtn)->onClick();
    std::vector<int> refinable;
    // The six subtype items have the highest base ids of the table, so this comparison drops just
    // them. The items refused for wear level, soul or refinement are expected here again.
    for (const Case& c : cases)
        if (c.base < kSubtype20) refinable.push_back(c.base);
    EXPECT_EQ(listed(*w), refinable);
}

TEST_F(Pages, SlotsFreeOnlyWhenATouchEndsOnThemAndTheButtonSendsAtMostEveryThreeSeconds) {
    std::vector<std::shared_ptr<stItem>> it;
    for (uint32_t i = 0; i < 3; ++i) it.push_back(carried(kWear90, 20 + i));
    auto w = page(1);
    for (const auto& x : it) w->setItemBaseMsg(x);
    // Each slot's cell carries its own index as text.
    EXPECT_EQ(w->FJ_showIcons[1]->getExtendData().toString(), "1");
    const auto slot = w->FJ_showIcons[1];
    const auto at = slot->localToGlobal({41, 41});
    testsupport::Finger finger(stage);
    // Press and release are separate steps here, to show that the press alone leaves the slot
    // filled.
    finger.press(at.x, at.y);
    EXPECT_EQ(w->FJ_showlst[1], it[1]->szI64IDstr());
    finger.release(at.x, at.y);
    EXPECT_TRUE(w->FJ_showlst[1].empty());
    // The later item does not move up: slot 1 stays as a gap, and the call below names only slots
    // 0 and 2.
    EXPECT_EQ(slots(*w), (std::vector<int>{kWear90, 0, kWear90, 0}));

    clearCalls();
    const auto btn = w->getButton(XilianDialog::kDecomposeBtn);
    tap(btn);
    tap(btn);
    EXPECT_EQ(calls(), (std::vector<std::string>{"ZhuangbeiFenjie(XilianDialog`2," + it[0]->szI64IDstr() + "+" +
                                                 it[2]->szI64IDstr() + ")"}));
    // Goes just past the three seconds. No reply has come, so the slots are still filled and the
    // third tap can send the same items again.
    run(3100);
    tap(btn);
    EXPECT_EQ(calls().size(), 2u);
    // The help popup: its button shows it, a tap elsewhere hides it.
    press(w->getButton(XilianDialog::kDecomposeHelpBtn));
    EXPECT_TRUE(visible(*w, XilianDialog::kDecomposeHelpPanel));
    EXPECT_FALSE(w->getLabel(XilianDialog::kDecomposeHelpLabel)->text().empty());
    tap(btn);
    EXPECT_FALSE(visible(*w, XilianDialog::kDecomposeHelpPanel));
}

TEST_F(Pages, AResultShowsItsMaterialsForFiveSecondsAndANewerOneKeepsItsOwnTime) {
    auto a = carried(kWear90, 30);
    auto b = carried(kWear100, 31);
    // Stays in the bag, so that the list has something left to show once the two decomposed items
    // are gone.
    carried(kRevive3, 32);
    auto w = page(1);
    w->setItemBaseMsg(a);
    w->setItemBaseMsg(b);
    // The server took both out of the bag before its answer.
    ui::bag::m_cAllItemMap->removeItem(ui::item::itemboxContainerPanel::idText(*a));
    ui::bag::m_cAllItemMap->removeItem(ui::item::itemboxContainerPanel::idText(*b));
    // After the leading 2, each piece should be "<base id>-<count>". Only 10064-3 and 10065-1 are;
    // the pieces without a number on one side, or with three parts, give no cell and do not stop
    // the ones after them.
    w->OnScriptMsg({"2+10064-3+bad+10065-1+-+5-+x-2+7-2-1"});
    EXPECT_EQ(w->m_iCurType, 3);
    EXPECT_EQ(w->m_cAnimat->nowFrameName().rfind("xilian_fj", 0), 0u) << w->m_cAnimat->nowFrameName();
    // The reply only starts the animation; the panel appears when that has ended, which is also
    // when its five seconds begin.
    EXPECT_FALSE(visible(*w, XilianDialog::kDecomposeResult));
    animationEnds(*w);
    EXPECT_TRUE(visible(*w, XilianDialog::kDecomposeResult));
    EXPECT_EQ(results(*w), (std::vector<std::vector<int>>{{kEssence, 3, 0}, {kCrystal, 1, 106}}));
    EXPECT_EQ(slots(*w), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(w->decompose_res.empty());
    EXPECT_EQ(listed(*w), (std::vector<int>{kRevive3}));
    // Holding the cell keeps it alive after the panel drops it, so the test can ask below whether
    // it was disposed.
    const auto first = std::dynamic_pointer_cast<ui::item::itembox>(w->m_fjShowitemPos->getChildAt(0));

    // A second result 3 s later: the first one's timer does not hide it.
    run(3000);
    w->OnScriptMsg({"2+10065-4"});
    animationEnds(*w);
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(results(*w), (std::vector<std::vector<int>>{{kCrystal, 4, 0}}));
    // By now more than 6 s have passed since the first result was shown, so its timer would have
    // run out. The second has been up for about 3 s, and the 2.2 s that follow take it past five.
    run(3000);
    EXPECT_TRUE(visible(*w, XilianDialog::kDecomposeResult));
    run(2200);
    EXPECT_FALSE(visible(*w, XilianDialog::kDecomposeResult));
    EXPECT_EQ(w->m_fjShowitemPos->numChildren(), 0);

    // Any "triggered" event hides the panel at once.
    w->OnScriptMsg({"2+10064-1"});
    animationEnds(*w);
    ASSERT_TRUE(visible(*w, XilianDialog::kDecomposeResult));
    // The event is sent as a bubbling one and without the button's click handler, so it is its way
    // up from the button that hides the panel.
    w->getButton(XilianDialog::kDecomposeBtn)->dispatchEvent(
        std::make_shared<starling::events::Event>(starling::events::Event::TRIGGERED, true));
    EXPECT_FALSE(visible(*w, XilianDialog::kDecomposeResult));

    // The window goes while a result shows: the next window's result keeps its five seconds.
    w->OnScriptMsg({"2+10064-1"});
    animationEnds(*w);
    // The closed window's result had about 3 s left. The 4 s run below covers that moment, yet
    // ends before the new result's own five seconds are over.
    run(2000);
    w->Close();
    w.reset();
    auto next = page(1);
    next->OnScriptMsg({"2+10064-2"});
    animationEnds(*next);
    run(4000);
    EXPECT_TRUE(visible(*next, XilianDialog::kDecomposeResult));
    EXPECT_EQ(results(*next).size(), 1u);
}

TEST_F(Pages, TheTransferMovesTheSourcesPropertiesOntoAMatchingTarget) {
    auto source = worn(kRing, 40, 6, {{3, 120}, {4, 80}});
    auto target = carried(kRightRing, 41);
    auto w = page(2);
    EXPECT_EQ(w->ShiftL->parent(), w->getPanel(XilianDialog::kShiftLPanel).get());
    w->setItemBaseMsg(source);
    // Picking a source asks the server for its properties: call 7 with a blank in place of the
    // target and 0 as the last argument.
    EXPECT_EQ(calls(), (std::vector<std::string>{"ZhuangbeiXilianshuxingZhuanYi(XilianDialog`7," + id2(source) + ", ,0)"}));
    // Job1 and LEFT are taken from the source and decide which targets fit. A right ring of the
    // same job is accepted for this left ring.
    EXPECT_EQ(w->Job1, 1);
    EXPECT_EQ(w->LEFT, stItem::EQUIP_RING_LEFT);
    EXPECT_EQ(w->m_cList.m_cCurSelectedItemID2, id2(source));
    w->OnScriptMsg({"7+3=120-4=80-17=2"});
    // Three properties make two lines, because ids 3 and 4 are the upper and lower bound of one
    // range, 80-120.
    EXPECT_EQ(lines(*w->ShiftL).size(), 2u);

    // The source is worn but the target is in the bag, so the list has to change over first.
    w->getTabButton(XilianDialog::kBagBtn)->onClick();
    w->setItemBaseMsg(target);
    EXPECT_EQ(w->STMB, target);
    EXPECT_EQ(w->m_cMB->getStitem()->dwBaseID, kRightRing);
    clearCalls();
    press(w->getButton(XilianDialog::kTransferBtn));
    EXPECT_EQ(calls(), (std::vector<std::string>{"ZhuangbeiXilianshuxingZhuanYi(XilianDialog`6," + id2(source) + "," +
                                                 id2(target) + ",1)"}));
    // The source's job is forgotten on sending, before any reply, so another target cannot be
    // chosen until a source is picked again.
    EXPECT_EQ(w->Job1, XilianDialog::kNoJob);
    w->OnScriptMsg({"6+3=120-4=80-17=2"});
    EXPECT_EQ(w->m_iCurType, 2);
    EXPECT_EQ(w->m_cAnimat->nowFrameName().rfind("xilian_zy", 0), 0u) << w->m_cAnimat->nowFrameName();
    EXPECT_TRUE(lines(*w->ShiftL).empty());
    EXPECT_EQ(lines(*w->ShiftR).size(), 2u);
    EXPECT_FALSE(w->STMB);
    EXPECT_EQ(listed(*w), (std::vector<int>{kRightRing}));
    // The slots keep their pictures until the next pick.
    EXPECT_TRUE(w->m_cYS->hasItem());
    EXPECT_TRUE(w->m_cMB->hasItem());

    // A changed slot item redraws its slot; the switch to the refine page drops both records.
    target->XL_Nonpareils.push_back(std::make_shared<StructDefines::cNpProperty>(0, 3, 120));
    // The record was changed in place, and this call is what brings the change to the slot. It
    // works although STMB was already cleared by the reply.
    w->RefbagItem_single(*target);
    EXPECT_EQ(w->m_cMB->getStitem()->XL_Nonpareils.size(), 1u);
    page(0);
    EXPECT_FALSE(w->STYS);
    EXPECT_FALSE(w->m_cYS->hasItem());
    EXPECT_TRUE(lines(*w->ShiftR).empty());
}

// The pages' edge cases, each from a fresh window.
TEST_F(Pages, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"five decompose picks: the fifth changes nothing; a freed slot takes the next",
         [this] {
             std::vector<std::shared_ptr<stItem>> it;
             for (uint32_t i = 0; i < 6; ++i) it.push_back(carried(kWear90, 50 + i));
             auto w = page(1);
             for (int i = 0; i < 4; ++i) w->setItemBaseMsg(it[size_t(i)]);
             const size_t before = noticeCount();
             // With all four slots full the pick is dropped silently: no notice, and the highlight
             // stays on the fourth item.
             w->setItemBaseMsg(it[4]);
             EXPECT_EQ(noticeCount(), before);
             EXPECT_EQ(w->m_cList.m_cCurSelectedItemID2, id2(it[3]));
             for (int i = 0; i < 4; ++i) EXPECT_EQ(w->FJ_showlst[size_t(i)], it[size_t(i)]->szI64IDstr());
             const auto at = w->FJ_showIcons[1]->localToGlobal({41, 41});
             testsupport::Finger(stage).tap(at.x, at.y);
             // The next pick goes into the first free slot, index 1, and not behind the last one.
             w->setItemBaseMsg(it[5]);
             EXPECT_EQ(w->FJ_showlst[1], it[5]->szI64IDstr());
         }},
        {"the same item twice fills one slot",
         [this] {
             auto a = carried(kWear90, 60);
             auto w = page(1);
             w->setItemBaseMsg(a);
             w->setItemBaseMsg(a);
             EXPECT_EQ(slots(*w), (std::vector<int>{kWear90, 0, 0, 0}));
             EXPECT_EQ(w->m_cList.m_cCurSelectedItemID2, id2(a));
         }},
        {"an empty reply 2: no cells, slots emptied, hidden after 5000 ms",
         [this] {
             auto a = carried(kWear90, 61);
             auto w = page(1);
             w->setItemBaseMsg(a);
             // A reply without any pieces still plays the animation and opens the panel, so it
             // also has to empty the slots and hide again.
             w->OnScriptMsg({"2"});
             animationEnds(*w);
             EXPECT_TRUE(visible(*w, XilianDialog::kDecomposeResult));
             EXPECT_EQ(w->m_fjShowitemPos->numChildren(), 0);
             EXPECT_EQ(slots(*w), (std::vector<int>{0, 0, 0, 0}));
             run(5100);
             EXPECT_FALSE(visible(*w, XilianDialog::kDecomposeResult));
         }},
        {"decompose with no slot filled: tip 10",
         [this] {
             auto w = page(1);
             press(w->getButton(XilianDialog::kDecomposeBtn));
             EXPECT_EQ(lastNotice(), text("xilian_str", 10));
             // The loop below clears the calls before each case, so this also shows that opening
             // the page sends nothing.
             EXPECT_TRUE(calls().empty());
         }},
        {"a target before any source: tip 7, both views empty",
         [this] {
             auto t = carried(kRightRing, 62);
             auto w = page(2);
             // Gives the left view a line first; otherwise the check that the refusal empties it
             // would pass with nothing to clear.
             w->ShiftL->XilianDecodeProt("3=1");
             w->setItemBaseMsg(t);
             EXPECT_EQ(lastNotice(), text("xilian_str", 7));
             EXPECT_TRUE(lines(*w->ShiftL).empty());
             EXPECT_TRUE(lines(*w->ShiftR).empty());
             EXPECT_FALSE(w->m_cMB->hasItem());
             EXPECT_TRUE(w->m_cList.m_cCurSelectedItemID2.empty());
             press(w->getButton(XilianDialog::kTransferBtn));
             EXPECT_EQ(lastNotice(), text("xilian_str", 7));
         }},
        {"the ring pair: a right ring is taken; a necklace, another job or quality 1 give tip 8",
         [this] {
             auto s = carried(kRing, 63, {{3, 9}});
             auto right = carried(kRightRing, 64);
             auto necklace = carried(kNecklace, 65);
             auto wizard = carried(kWizardRing, 66);
             auto plain = carried(kPlainRing, 67);
             auto w = page(2);
             w->setItemBaseMsg(s);
             // With a source but no target the button answers with tip 9, not with the tip 7 of a
             // missing source.
             press(w->getButton(XilianDialog::kTransferBtn));
             EXPECT_EQ(lastNotice(), text("xilian_str", 9));
             // The order matters for the highlight check below: the quality 1 ring comes last and
             // must leave the highlight on the wizard ring before it.
             for (const auto& bad : {necklace, wizard, plain}) {
                 const size_t before = noticeCount();
                 w->setItemBaseMsg(bad);
                 EXPECT_EQ(noticeCount(), before + 1);
                 EXPECT_EQ(lastNotice(), text("xilian_str", 8));
                 EXPECT_FALSE(w->STMB);
             }
             // Quality refusals leave no highlight; kind and job refusals do.
             EXPECT_EQ(w->m_cList.m_cCurSelectedItemID2, id2(wizard));
             w->setItemBaseMsg(right);
             EXPECT_EQ(w->STMB, right);
             // A refused one keeps the chosen target.
             w->setItemBaseMsg(necklace);
             EXPECT_EQ(w->STMB, right);
             EXPECT_EQ(w->m_cMB->getStitem()->dwBaseID, kRightRing);
         }},
        {"after a transfer is sent a target needs a new source",
         [this] {
             auto s = carried(kRing, 68, {{3, 9}});
             auto t = carried(kRightRing, 69);
             auto w = page(2);
             w->setItemBaseMsg(s);
             w->setItemBaseMsg(t);
             press(w->getButton(XilianDialog::kTransferBtn));
             // The item was a valid target a moment ago. Since sending dropped the source, it now
             // gets tip 7, and the source's picture, which a reply alone would leave in place, is
             // cleared as well.
             w->setItemBaseMsg(t);
             EXPECT_EQ(lastNotice(), text("xilian_str", 7));
             EXPECT_FALSE(w->m_cYS->hasItem());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the bag and the calls are emptied here and the window is
        // closed after each case; page would otherwise go on with the old window. Notices are
        // kept, so a case must compare counts or the last text.
        ui::bag::m_cAllItemMap->clearItems();
        clearCalls();
        c.run();
        if (auto w = XilianDialog::instance()) w->Close();
    }
}

}  // namespace
}  // namespace xiliantest
