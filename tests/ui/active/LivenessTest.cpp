// The activity window's reward bars and recycle page from the kit's layout and tables: the
// liveness and recycle replies building, keeping and updating their cells, the claims, the
// recycle rows' enabling by level and their way to the NPC or point, and the bars' faults
// (no maximum, short replies, states of unknown awards, repeated and partial definitions).
#include <gtest/gtest.h>

#include <functional>

#include "ActivityFixture.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3ProgressBar.h"
#include "component/K3Tab.h"
#include "rt/Text.h"
#include "starling/display/Reach.h"
#include "starling/display/Stage.h"
#include "starling/events/Event.h"
#include "ui/active/AwardBarCell.h"
#include "ui/active/RecycleActElement.h"
#include "ui/item/itembox.h"
#include "support/starling/Tap.h"

namespace {

using activitytest::Activities;
using ui::active::activeDialog;
using ui::active::AwardBarCell;
using ui::active::RecycleActElement;

std::vector<std::string> split(const std::string& s) { return rt::split(s, "+"); }

class Liveness : public Activities {
public:
    // The base fixture runs first because it provides dir and hero, which the code after it uses.
    // The recycle table is loaded before the cfg initialisation, so that the rows the recycle page
    // builds come from it.
    void SetUp() override {
        Activities::SetUp();
        shelltest::loadTable(dir, "clientdb_recycle_activity_tbl",
                             testsupport::hudKitSource("assets/tables/clientdb_recycle_activity_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
    }
    // Both definition lists are static and survive a window's Close, so they are emptied here.
    // Otherwise a reply without definitions in a later test could build cells from this test's
    // awards.
    void TearDown() override {
        activeDialog::m_livenessData.clear();
        activeDialog::m_recAwardData.clear();
        Activities::TearDown();
    }
    // Cell id -> whether its animation runs, in id order.
    static std::map<std::string, bool> animating(const activeDialog::AwardCells& cells) {
        std::map<std::string, bool> out;
        // Both conditions count: an animation that still runs while hidden reads as false. The
        // copy into a std::map also gives the expected values one fixed order and a form that
        // compares with ==.
        for (const auto& [id, c] : cells) out[id] = c->m_cAni->visible() && c->m_cAni->running();
        return out;
    }
    // Dispatches the event straight at the animation without a touch on the stage. A cell that
    // cannot be claimed therefore still gets the event, and the tests see whether the handler
    // itself refuses it.
    static void tap(const AwardBarCell& c) {
        c.m_cAni->dispatchEventWith(starling::events::Event::TRIGGERED);
    }
    // The window on its recycle tab.
    std::shared_ptr<activeDialog> recyclePage() {
        // The level is set before the tab is selected, so the page's rows are judged at level 60.
        // Selecting tab 2 also sends the request for the recycle rewards, which callers find as
        // the last call or drop with forgetScriptCalls.
        auto w = open();
        hero->set_m_nLevel(60);
        w->getTab(activeDialog::kTab)->setSelectIndex(2);
        EXPECT_EQ(w->m_cCurTab, 2);
        return w;
    }
};

TEST_F(Liveness, RepliesBuildKeepAndUpdateTheBarsCells) {
    // One row per reply sequence. The step before runs on the open window ahead of the replies,
    // and a null before, label or check is skipped. The cells are compared in each case, so an
    // empty map demands that there are none.
    struct Case {
        const char* name;
        std::function<void(activeDialog&)> before;
        std::vector<const char*> replies;
        const char* label;
        std::map<std::string, bool> cells;
        std::function<void(activeDialog&)> check;
    };
    // Fixes the bar's geometry so that cell positions can be worked out by hand and do not depend
    // on the kit's layout.
    const auto bar400 = [](activeDialog& w) {
        w.m_cLivenessBar->setWidth(400);
        w.m_cLivenessBar->setX(50);
    };
    const Case cases[] = {
        {"thresholds 20 and 100 on a bar 400 wide at x 50", bar400, {"1+0+100+1-20-12=1+2-100-21=1"}, "0/100",
         {{"1", false}, {"2", false}},
         [](activeDialog& w) {
             // A cell stands at bar x + width * threshold / maximum, less 41. Threshold 20 of 100
             // gives 50 + 80 - 41 = 89, and threshold 100 gives 50 + 400 - 41 = 409.
             EXPECT_EQ(w.m_livenessCells["1"]->x(), 89);
             EXPECT_EQ(w.m_livenessCells["2"]->x(), 409);
             for (const auto& [id, c] : w.m_livenessCells) {
                 EXPECT_EQ(c->y(), -92);
                 EXPECT_EQ(c->parent(), w.getPanel(activeDialog::kLivenessArea).get());
             }
         }},
        {"a threshold at the int's end on a maximum of 1: its cell at the int's end", bar400,
         {"1+0+1+1-2147483647-12=1"}, "0/1", {{"1", false}},
         [](activeDialog& w) { EXPECT_EQ(w.m_livenessCells["1"]->x(), 2147483647); }},
        {"the day's figures with two states and two definitions", nullptr,
         {"1+35+100+1=0+2=1+1-20-1001=2+2-60-1002=1"}, "35/100", {{"1", true}, {"2", false}},
         [](activeDialog& w) {
             // State 0 means claimable and lets the animation run; 1 and 2 do not. A definition is
             // id-threshold-item=count, so 1-20-1001=2 is award 1 at 20 points giving two of item
             // 1001, and the cell keeps its three parts as strings.
             const auto& c = *w.m_livenessCells["1"];
             EXPECT_EQ(c.m_serData, (std::vector<std::string>{"1", "20", "1001=2"}));
             EXPECT_EQ(c.m_cItem->m_nItemId, 1001);
             EXPECT_EQ(c.m_cItem->getCount(), 2);
             EXPECT_EQ(c.m_cItem->parent(), c.getPanel(AwardBarCell::kItemHolder).get());
             EXPECT_EQ(c.getLabel(AwardBarCell::kThreshold)->text(), "20" + text("system", 210));
         }},
        {"the same without definitions keeps the cells; 1=2 stops cell 1", nullptr,
         {"1+35+100+1=0+2=1+1-20-1001=2+2-60-1002=1"}, "35/100", {{"1", true}, {"2", false}},
         [](activeDialog& w) {
             // Holding the old cell keeps its address from being reused, so equal pointers after
             // the next reply really mean the same cell.
             const auto first = w.m_livenessCells["1"];
             // Goes past OnScriptMsg and hands over the split fields, the leading 1 included,
             // since showLiveness counts its fields from there.
             w.showLiveness(split("1+40+100+1=2"));
             EXPECT_EQ(w.m_livenessCells["1"], first);
             EXPECT_EQ(w.m_cLivenessLabel->text(), "40/100");
             EXPECT_EQ(animating(w.m_livenessCells), (std::map<std::string, bool>{{"1", false}, {"2", false}}));
             EXPECT_EQ(activeDialog::m_livenessData.size(), 2u);
         }},
        {"fields after 2 that are all states", nullptr, {"1+0+100+1-20-12=1+2-60-21=1", "1+70+100+1=0+2=0"}, "70/100",
         {{"1", true}, {"2", true}}, nullptr},
        {"maximum 0: no cells, the definitions kept for the next reply", nullptr, {"1+5+0+1=0+1-20-12=1"}, nullptr, {},
         [](activeDialog& w) {
             // The definitions are stored even though a maximum of 0 places nothing. The next
             // reply names only a state, yet cell 1 appears, built from the stored definition.
             EXPECT_EQ(activeDialog::m_livenessData.size(), 1u);
             w.showLiveness(split("1+5+100+1=0"));
             EXPECT_EQ(animating(w.m_livenessCells), (std::map<std::string, bool>{{"1", true}}));
         }},
        {"maximum -5 and a reply without field 2", nullptr, {"1+5+-5+1-20-12=1", "1+5"}, nullptr, {}, nullptr},
        {"fewer than 4 fields set no state", nullptr, {"1+0+100+1-20-12=1", "1+10+100"}, "10/100", {{"1", false}},
         nullptr},
        {"a state for an award without cell, a state without =", nullptr, {"1+0+100+1-20-12=1", "1+10+100+9=0+1"},
         "10/100", {{"1", false}}, nullptr},
        {"a definition without its item part, a repeated award", nullptr, {"1+0+100+1-20-12=1+1-30-12=1+2-60"}, "0/100",
         {{"1", false}, {"2", false}},
         [](activeDialog& w) {
             const auto area = w.getPanel(activeDialog::kLivenessArea);
             int cells = 0;
             // Counts the children of the area and not the map's entries: a replaced cell that
             // stayed on display would no longer be in the map.
             for (int i = 0; i < area->numChildren(); ++i) cells += bool(std::dynamic_pointer_cast<AwardBarCell>(area->getChildAt(i)));
             EXPECT_EQ(cells, 2) << "the first cell of award 1 went";
             // The later definition of award 1 wins, with threshold 30 in place of 20. Award 2 has
             // no item part and still gets its cell, with an empty item box.
             EXPECT_EQ(w.m_livenessCells["1"]->m_serData[1], "30");
             EXPECT_FALSE(w.m_livenessCells["2"]->m_cItem->hasItem());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open();
        if (c.before) c.before(*w);
        // A reply arrives as a single string in the argument list; its fields are parted at + only
        // after that.
        for (const char* r : c.replies) w->OnScriptMsg({r});
        if (c.label) {
            EXPECT_EQ(w->m_cLivenessLabel->text(), c.label);
        }
        // Compared before check runs, because a check may send further replies, and its lookups
        // with [] would add an empty entry for a missing id.
        EXPECT_EQ(animating(w->m_livenessCells), c.cells);
        if (c.check) c.check(*w);
        w->Close();
        // Close leaves the definitions in place, so they are cleared for each case, or the next
        // window would start with this one's awards.
        activeDialog::m_livenessData.clear();
    }
}

TEST_F(Liveness, ClaimingSendsTheAwardAndTheRedDotsCallOnlyWhileClaimable) {
    auto w = recyclePage();
    EXPECT_EQ(calls().back(), "meirihuishou(activeDialog`2,0)");
    w->OnScriptMsg({"2+150+400+7=0+8=1+7-100-12=1+8-200-21=1"});
    EXPECT_EQ(w->m_cRecAwardLabel->text(), "150/400");
    // A reference into the cell that the map owns. It stays valid through the later reply because
    // that one carries states only and so keeps the cells.
    const auto& seven = *w->m_recAwardCells["7"];
    EXPECT_EQ(seven.getLabel(AwardBarCell::kThreshold)->text(), "100" + text("system", 17));
    EXPECT_EQ(seven.parent(), w->getPanel(activeDialog::kRecAwardArea).get());
    testsupport::forgetScriptCalls();
    // Award 8 has state 1, so its tap must send neither the claim nor the red dots' call. Award 7
    // has state 0 and sends both, the claim first.
    tap(*w->m_recAwardCells["8"]);
    EXPECT_TRUE(calls().empty());
    tap(seven);
    EXPECT_EQ(calls(), (std::vector<std::string>{"meirihuishou(activeDialog`2,7)", "huishouandhuoyudu(control`34)"}));
    // Until the answer comes a second tap sends nothing; the states of the answer free the claim.
    tap(seven);
    EXPECT_EQ(calls().size(), 2u);
    w->OnScriptMsg({"2+150+400+7=0+8=1"});
    tap(seven);
    // Two calls from the first claim and two from this one; the tap made while waiting added none.
    EXPECT_EQ(calls().size(), 4u);

    // The liveness bar's cell claims through its own function; the day refresh asks for the
    // recycle rewards again while their cells exist.
    w->OnScriptMsg({"1+35+100+1=0+1-20-12=2"});
    testsupport::forgetScriptCalls();
    tap(*w->m_livenessCells["1"]);
    EXPECT_EQ(calls(), (std::vector<std::string>{"HuoYueDuSys(activeDialog`1,1)", "huishouandhuoyudu(control`34)"}));
    testsupport::forgetScriptCalls();
    w->todayOver();
    EXPECT_EQ(calls(), (std::vector<std::string>{"HuoYueDuSys(activeDialog`1,0)", "meirihuishou(activeDialog`2,0)"}));

    // Closing disposes every cell and row; the definitions stay for the next window.
    const auto cell = w->m_recAwardCells["7"];
    // The copies of the cell and the row outlive Close, which lets the test ask them afterwards
    // whether they were disposed.
    const auto row = w->m_recycleItems[0];
    w->Close();
    EXPECT_TRUE(cell->isDisposed());
    EXPECT_TRUE(row->isDisposed());
    EXPECT_EQ(activeDialog::m_recAwardData.size(), 2u);
}

TEST_F(Liveness, AClaimableAwardIsClaimedByATapOnIt) {
    auto w = open();
    w->OnScriptMsg({"1+35+100+1=0+1-20-12=2"});
    testsupport::forgetScriptCalls();
    const auto& one = *w->m_livenessCells["1"];
    // Frames are run until a touch can reach the animation. Unlike the fixture's tap, the one that
    // follows goes through the stage, so the cell's place and its touch handling are tested too.
    ASSERT_TRUE(testsupport::waitWithin(
        testsupport::kWaitBudget, [&] { return bool(testsupport::reachable(stage, *one.m_cAni)); }, [&] { stage.frame(); }));
    const auto tapped = testsupport::tap(stage, *one.m_cAni);
    ASSERT_TRUE(tapped) << tapped.message();
    EXPECT_EQ(calls(), (std::vector<std::string>{"HuoYueDuSys(activeDialog`1,1)", "huishouandhuoyudu(control`34)"}));
}

// The window asks for the bar again when it is ready, when a count changes and at the day's
// refresh, and the answers repeat the definitions: one that comes while the finger is down on a
// claimable award keeps the award's cell, and the release claims it.
TEST_F(Liveness, ARefreshWithTheSameAwardsWhileTheFingerIsDownKeepsTheTap) {
    auto w = open();
    const char* reply = "1+35+100+1=0+2=1+1-20-12=2+2-60-21=1";
    w->OnScriptMsg({reply});
    const auto one = w->m_livenessCells["1"];
    ASSERT_TRUE(testsupport::waitWithin(
        testsupport::kWaitBudget, [&] { return bool(testsupport::reachable(stage, *one->m_cAni)); }, [&] { stage.frame(); }));
    starling::geom::Point at;
    // Besides the reason, the call fills in the point to touch, so at is used only once the
    // assertion on why has passed.
    const std::string why = starling::display::unreachable(stage.stage(), *one->m_cAni, at);
    ASSERT_EQ(why, "");
    testsupport::forgetScriptCalls();
    stage.mouseDown(at.x, at.y);
    // The frame lets the stage take in the press before the reply arrives. If the reply replaced
    // the cell, the release would meet another object than the press did and no claim would go
    // out.
    stage.frame();
    w->OnScriptMsg({reply});
    stage.frame();
    EXPECT_EQ(w->m_livenessCells["1"].get(), one.get());
    stage.mouseUp(at.x, at.y);
    stage.frame();
    EXPECT_EQ(calls(), (std::vector<std::string>{"HuoYueDuSys(activeDialog`1,1)", "huishouandhuoyudu(control`34)"}));

    // Other definitions, or another maximum, place other cells.
    w->OnScriptMsg({"1+35+100+1=0+2=1+1-20-12=2+2-80-21=1"});
    // Only award 2 changed, from 60 to 80, but the cell of award 1 is new as well: a difference in
    // the definitions rebuilds the whole bar.
    EXPECT_NE(w->m_livenessCells["1"].get(), one.get());
    const auto moved = w->m_livenessCells["2"];
    const double x = moved->x();
    // The definitions are the same and only the maximum goes from 100 to 200. Threshold 80 moves
    // from four fifths to two fifths of the bar, so the cells have to be placed anew.
    w->OnScriptMsg({"1+35+200+1=0+2=1+1-20-12=2+2-80-21=1"});
    EXPECT_NE(w->m_livenessCells["2"].get(), moved.get());
    EXPECT_NE(w->m_livenessCells["2"]->x(), x);
}

TEST_F(Liveness, RecycleRowsStandInTableOrderAndEnableByTheirLevels) {
    auto w = recyclePage();
    ASSERT_EQ(w->m_recycleItems.size(), 3u);
    const auto& third = *w->m_recycleItems[2];
    EXPECT_EQ(third.x(), 24);
    EXPECT_EQ(third.y(), 274);
    EXPECT_DOUBLE_EQ(third.m_cHead->scaleX(), 0.8);
    EXPECT_EQ(third.m_cDesLabel->text(), "神器回收，暂未开放。");

    struct Case {
        int level, rebirth;
        std::vector<bool> enabled;
    };
    // Row 1: character level 30; row 2: rebirth level 1; row 3: type "3", never.
    const Case cases[] = {{29, 5, {false, true, false}}, {30, 0, {true, false, false}}, {99, 1, {true, true, false}}};
    // At level 29 with rebirth 5, row 1 is off because 29 is below 30, while row 2 is on because
    // it looks at the rebirth level alone. Level 30 with rebirth 0 turns both round, which also
    // shows that the limit itself is enough.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        hero->set_m_nLevel(c.level);
        hero->set_ZSlevel(c.rebirth);
        w->refreshReccycle();
        for (size_t i = 0; i < 3; ++i) {
            const auto& r = *w->m_recycleItems[i];
            EXPECT_EQ(r.enabled(), c.enabled[i]) << i;
            EXPECT_EQ(r.m_cEnterBtn->touchable(), c.enabled[i]);
            EXPECT_EQ(r.m_cEnterBtn->textColor(), c.enabled[i] ? RecycleActElement::COLOR_CAN : RecycleActElement::COLOR_CANT);
            EXPECT_EQ(r.m_cEnterBtn->text(), text("system", c.enabled[i] ? 18 : 19));
        }
    }
    // Re-evaluated only while the recycle tab is selected; the page is built once.
    w->getTab(activeDialog::kTab)->setSelectIndex(0);
    // Level 1 is below row 1's limit of 30, yet the row stays enabled from the last case (level
    // 99), because the refresh does nothing while tab 0 is selected.
    hero->set_m_nLevel(1);
    w->refreshReccycle();
    EXPECT_TRUE(w->m_recycleItems[0]->enabled());
    const auto before = w->m_recycleItems[0];
    w->initRecycle();
    EXPECT_EQ(w->m_recycleItems[0], before);
}

TEST_F(Liveness, EnteringARecycleRowClosesTheWindowAndGoesToItsNpcOrPoint) {
    struct Case {
        size_t row;
        const char* travel;
    };
    // The mine's point (NPC 0), NPC 23, and a location of three fields.
    const Case cases[] = {{0, "findpoint`102`30`45"}, {1, "findnpc`23`9`9"}, {2, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The travel text is static, so it is cleared per case; row 2 sends none and would
        // otherwise show the one of the row before.
        ui::lua::LuaScript::flynpc.clear();
        auto w = recyclePage();
        // Together with level 60 from recyclePage, rebirth 1 enables the first two rows. The third
        // stays disabled, but onClick calls its handler directly, so the handler's own check of
        // the location is reached.
        hero->set_ZSlevel(1);
        w->refreshReccycle();
        w->m_recycleItems[c.row]->m_cEnterBtn->onClick();
        EXPECT_EQ(ui::lua::LuaScript::flynpc, c.travel ? c.travel : "");
        // The window closes only when there is somewhere to go. The pointer w keeps the object
        // alive while its own button handler closes it.
        EXPECT_EQ(activeDialog::instance() == nullptr, c.travel != nullptr);
        if (auto open = activeDialog::instance()) open->Close();
    }
}

}  // namespace
