// The open-server window's contest lists and level-rank pages on the headless stage with the
// kit's layout, texts and tables: rows built from a contest reply, the jump to the next claimable
// row, claims and their answers, the level-rank gate and tabs, and the rank view.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "starling/events/Event.h"
#include "starling/text/TextField.h"
#include "support/game/ShownNotices.h"
#include "ui/active/OpenSerFixture.h"
#include "ui/active/YunContestLstCell.h"
#include "ui/active/yunData.h"
#include "ui/active/yun_cbactivelstcell.h"
#include "ui/active/yun_djactivelstcell.h"
#include "ui/item/itembox.h"

namespace {

using namespace ui::active;
using opensertest::OpenSer;

// The request for the red dots. The tests below find it sent after a contest list (reply 5), after
// a claim's answer (reply 95), and also after a reply 5 that carries no fields.
const std::string kDots = "shifouyoujianglingqu(yunOpenserDialog`21,1)";
// Three tiers of kind 1: two not met, the third claimable.
const std::string kThree = "5+2=10+2=20+0=30+1-3=1=0+2-12=2=0+3-40=1=1-20015=5=0";

// Drives the window with raw server replies and reads back the calls it sent. SetUp opens the
// window and looks up the contest list box once. Replies can replace the rows inside it, so the
// tests fetch them anew through row() and keys(); a row pointer is held on to just to prove that a
// row was not rebuilt.
class OpenSerContest : public OpenSer {
protected:
    void SetUp() override {
        OpenSer::SetUp();
        d = open();
        ASSERT_TRUE(d);
        list = d->getListBox(yunOpenserDialog::kContestList);
        ASSERT_TRUE(list);
    }
    // Counts from 1, as the row keys and the claim calls do: row(3) is rows[2] and has the key
    // "5_3". An index outside the list, or a row of another type, gives null.
    std::shared_ptr<YunContestLstCell> row(size_t k) const {
        const auto& rows = list->getAllChild();
        return k >= 1 && k <= rows.size() ? std::dynamic_pointer_cast<YunContestLstCell>(rows[k - 1]) : nullptr;
    }
    // Keys in list order. A child that is not a contest cell is left out, so a missing key can
    // also mean a row of another type.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const auto& r : list->getAllChild())
            if (auto c = std::dynamic_pointer_cast<YunContestLstCell>(r)) out.push_back(c->getIndex());
        return out;
    }
    // The update events the list sends, as "p1|p2|p3".
    void watchUpdates() {
        auto seen = std::make_shared<std::vector<std::string>>();
        // The listener holds its own reference to the vector, so it stays valid when updates is
        // replaced. The event carries the changed field in p1, the row's award entry in p2 and the
        // row's key in p3.
        list->addEventListener(YunContestLstCell::YUNUIEVENTFRESHEVENT_UPDATE, rt::fn([seen](rt::Event& e) {
                                   seen->push_back(e.data.get("p1").toString() + "|" + e.data.get("p2").toString() +
                                                   "|" + e.data.get("p3").toString());
                               }));
        updates = seen;
    }
    // The offset of the scrolled contents: 0 at the top, negative once scrolled down. Row k stands
    // at the lower edge of the 300 high list at 300 - k * 109, which is -27 for row 3.
    double listY() const { return list->getContents()->y(); }
    std::string labelText(int id) const { return d->getLabel(id)->text(); }
    static const std::vector<std::string>& notices() { return testsupport::shownNotices(); }

    std::shared_ptr<yunOpenserDialog> d;
    std::shared_ptr<component::K3ListBox> list;
    std::shared_ptr<std::vector<std::string>> updates;
};

TEST_F(OpenSerContest, AContestReplyBuildsItsRowsJumpsToTheClaimableOneAndAClaimUpdatesOnlyThatRow) {
    reply("1+3");
    EXPECT_EQ(labelText(346), text("openSer", 18));
    EXPECT_TRUE(d->getLabel(345)->visible());
    EXPECT_FALSE(d->getPanel(347)->visible());
    forgetCalls();
    // The fields after the number are the rows' states and then as many award entries. Stored
    // behind a leading "-1" they make 1 + 3 + 3 = 7 fields, and half of that, rounded down, is the
    // row count. In "0=30" the part before "=" is the state: 2 not met, 0 claimable, 1 claimed.
    reply(kThree);
    EXPECT_EQ(calls(), (std::vector<std::string>{kDots}));
    EXPECT_EQ(keys(), (std::vector<std::string>{"5_1", "5_2", "5_3"}));
    EXPECT_EQ(row(3)->data().status, 0);
    EXPECT_EQ(row(1)->data().count, "10");
    EXPECT_EQ(row(3)->items().size(), 2u);
    EXPECT_EQ(row(3)->m_suregetBtn->getRecordID(), 206);
    // The list (300 high) is shorter than the three rows: row 3 is brought in at once.
    EXPECT_EQ(listY(), 300 - 3 * 109);
    EXPECT_EQ(yunData::yunOpenSerActive5.size(), 7u);

    // The same kind again keeps its rows (claims reach them through the claim answers).
    const auto first = row(1);
    reply(kThree);
    EXPECT_EQ(row(1), first);

    // The claim of row 3, and the answer that changes its status alone.
    watchUpdates();
    forgetCalls();
    // The click leaves "5_3" as the pending claim and sends kind 1, row 3 under the number 95.
    // That number keeps the claim's answer apart from a plain list reply 5.
    row(3)->m_suregetBtn->onClick();
    EXPECT_EQ(d->curGetCellIndex(), "5_3");
    EXPECT_EQ(calls(), (std::vector<std::string>{"jingjihuodong_sys(yunOpenserDialog`95,1,3)"}));
    forgetCalls();
    // Scrolled to the top by hand, so that a jump made by the answer would show in listY().
    list->getContents()->setY(0);
    // This differs from the stored list at index 3 alone, "0=30" against "1=30". It gives one
    // event: p1 is the new field, p2 the award entry at index 3 + 3 = 6, p3 the key of row 3.
    reply("95+2=10+2=20+1=30+1-3=1=0+2-12=2=0+3-40=1=1-20015=5=0");
    EXPECT_EQ(*updates, (std::vector<std::string>{"1=30|3-40=1=1-20015=5=0|5_3"}));
    EXPECT_EQ(row(3)->data().status, 1);
    EXPECT_TRUE(row(3)->getLabel(yun_djactivelstcell::kGot)->visible());
    EXPECT_FALSE(row(3)->m_suregetBtn->visible());
    EXPECT_EQ(row(1), first) << "no row is rebuilt";
    EXPECT_EQ(listY(), 0) << "the claimed row is no longer claimable: the list stays";
    EXPECT_EQ(d->curGetCellIndex(), "");
    EXPECT_EQ(calls(), (std::vector<std::string>{kDots}));
}

TEST_F(OpenSerContest, TheNextRowRule) {
    reply("1+3");
    reply("5+0+2+0+1-3=1=0+2-3=1=0+3-3=1=0");
    ASSERT_EQ(keys(), (std::vector<std::string>{"5_1", "5_2", "5_3"}));
    struct Case {
        // The key of the claimed row, empty for none. The data below it is a stored list with its
        // leading "-1", and next is the row to show, counted from 1, or -1 to leave the list where
        // it is.
        const char* pending;
        std::vector<std::string> data;
        int next;
    };
    // States are compared by the part before "=", so "0=4" counts as 0 while "1=0" does not. A
    // pending claim rules out the other rows: with row 2 pending and read as 1, the claimable rows
    // 1 and 3 are ignored. A pending row 3 is out of range in {"-1", "0", "1"}, and a key of
    // another kind, "6_1", finds nothing.
    const Case cases[] = {
        // No claim pending: the first status 0, or none.
        {"", {"-1", "2", "0=4", "0", "a", "b", "c"}, 2},
        {"", {"-1", "1", "2", "1=0", "a", "b", "c"}, -1},
        {"", {"-1", "", "0", "", "a"}, 2},
        {"", {"-1"}, -1},
        // After a claim: the claimed row if it is still claimable.
        {"5_2", {"-1", "0", "0", "0", "a", "b", "c"}, 2},
        {"5_2", {"-1", "0", "1", "0", "a", "b", "c"}, -1},
        {"5_3", {"-1", "0", "1"}, -1},
        {"6_1", {"-1", "0", "0", "0", "a", "b", "c"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pending) + " " + std::to_string(c.data.size()));
        d->cellGetBtnHandler(c.pending);
        // Reading the pending claim also clears it. If it stayed, one claim would go on steering
        // the list at later replies.
        EXPECT_EQ(d->getNextAwardIndex(c.data), c.next);
        EXPECT_EQ(d->curGetCellIndex(), "") << "the pending claim is used once";
    }

    // After a claim whose row stays claimable, the list moves smoothly to it.
    for (int i = 0; i < 5; ++i) list->Addcom();
    // The rows added above put the end of the list well beyond row 3, so coming to rest at -27
    // means that the scroll aimed at the row and not at the end.
    list->getContents()->setY(0);
    d->cellGetBtnHandler("5_3");
    // Row 3 is stored as claimed and the answer sets it to 0, so the pending row is claimable
    // after the merge. The scroll runs over several frames, unlike the direct jump of a fresh
    // list, hence one check before the frames and one after.
    yunData::yunOpenSerActive5 = {"-1", "0", "0", "1", "a", "b", "c"};
    reply("95+0+0+0");
    EXPECT_EQ(listY(), 0) << "smoothly, over the next frames";
    stage.frames(30, 16);
    EXPECT_EQ(listY(), 300 - 3 * 109);
}

TEST_F(OpenSerContest, EdgeCasesOfContestReplies) {
    reply("1+3");
    // A reply with the number alone builds no rows; an even length builds one row more.
    reply("5");
    EXPECT_TRUE(keys().empty());
    // Reply 6 is the list of activity 4, whose rows are of the other cell type.
    d->setCurCell(4);
    // Stored, this is "-1", "0", "1" and one award entry: length 4, halved to 2 rows. Row 2
    // therefore exists without an award entry.
    reply("6+0+1+1-3=1=0");
    EXPECT_EQ(keys(), (std::vector<std::string>{"6_1", "6_2"}));
    EXPECT_TRUE(std::dynamic_pointer_cast<yun_cbactivelstcell>(row(1)));
    EXPECT_EQ(row(1)->m_suregetBtn->getRecordID(), 210);
    EXPECT_EQ(row(2)->m_openuiBtn->getRecordID(), 216);

    // A shorter list replaces the stored one.
    reply("6+2+0+1-3=1=0+2-3=1=0");
    EXPECT_EQ(yunData::yunOpenSerActive6, (yunData::Fields{"-1", "2", "0", "1-3=1=0", "2-3=1=0"}));

    // A claim answer longer than the stored list extends it; a missing award reads as "".
    watchUpdates();
    // Against the five stored fields, index 2 changes from 0 to 1 and index 5 is new. Index 2
    // finds its award entry at 2 + 2 = 4. Index 5 has none, so p2 is empty, yet the event is sent
    // with the key "6_5".
    reply("96+2+1+1-3=1=0+2-3=1=0+0");
    EXPECT_EQ(*updates, (std::vector<std::string>{"1|2-3=1=0|6_2", "0||6_5"}));
    EXPECT_EQ(yunData::yunOpenSerActive6.size(), 6u);
    EXPECT_EQ(yunData::yunOpenSerActive6[5], "0");
    updates->clear();
    // Without fields there is nothing to compare, so no event is sent.
    reply("96");
    EXPECT_TRUE(updates->empty());
}

// Selecting a level activity sends the gate question 15 alone; the reply picks the list tab (348)
// or the rank tab (349), and that tab sends the page request. The calls name activities 4, 5 and 6
// as kinds 2, 3 and 4.
TEST_F(OpenSerContest, TheLevelRankGateOpensOneTabAndTheClosedListTabSendsNothing) {
    forgetCalls();
    d->setCurCell(4);
    EXPECT_EQ(d->curLevelType(), 4);
    EXPECT_EQ(calls(), (std::vector<std::string>{"CheckHaoliView(yunOpenserDialog`15,2)"}));
    EXPECT_EQ(labelText(346), text("openSer", 19));
    EXPECT_FALSE(d->getLabel(345)->visible());
    EXPECT_TRUE(d->getPanel(347)->visible());
    EXPECT_EQ(d->getButton(348)->text(), text("openSer", 22));
    EXPECT_EQ(d->getButton(349)->text(), text("openSer", 23));
    const auto caption = d->getLabel(414);
    EXPECT_EQ(caption->text(), text("openSer", 28));
    // The value follows the measured caption text, less 6, so its place depends on the font and is
    // worked out from textBounds().
    EXPECT_EQ(d->getLabel(415)->x(), caption->x() + caption->m_TextField()->textBounds().width - 6);
    EXPECT_EQ(labelText(417), text("yunactivedes", 7));
    EXPECT_EQ(d->getPanel(392)->getImageURL(), "yunOpen_word4");
    EXPECT_FALSE(d->curLevelTab()) << "the gate chooses the tab";

    struct Case {
        int activity;
        const char* gate;
        std::vector<std::string> sent;
        int tab;
        bool rankShown;
    };
    // The list request's number is the kind plus 4: kind 2 asks with 6, kind 4 with 8. The rank
    // request is 16 for both kinds here, with the kind behind it. A gate reply without a value
    // counts as 0.
    const Case cases[] = {
        {4, "15+1", {"jingjihuodong_sys(yunOpenserDialog`6,2,0)"}, 348, false},
        {5, "15+0", {"jingjihuodong_rank_sys(yunOpenserDialog`16,3,0)"}, 349, true},
        // A gate 1 after a gate 0 of another activity opens the list tab.
        {6, "15+1", {"jingjihuodong_sys(yunOpenserDialog`8,4,0)"}, 348, false},
        {4, "15+0", {"jingjihuodong_rank_sys(yunOpenserDialog`16,2,0)"}, 349, true},
        {5, "15", {"jingjihuodong_rank_sys(yunOpenserDialog`16,3,0)"}, 349, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.activity) + " " + c.gate);
        d->setCurCell(c.activity);
        forgetCalls();
        // Counted before the gate reply: the gate may open the rank tab, but the closed-tab
        // message is kept for a player's tap.
        const size_t shown = notices().size();
        reply(c.gate);
        EXPECT_EQ(calls(), c.sent);
        EXPECT_EQ(d->curLevelTab(), d->getButton(c.tab));
        EXPECT_TRUE(d->getButton(c.tab)->isSelected());
        EXPECT_FALSE(d->getButton(c.tab == 348 ? 349 : 348)->isSelected());
        EXPECT_EQ(d->getPanel(yunOpenserDialog::kRankPanel)->visible(), c.rankShown);
        EXPECT_EQ(notices().size(), shown);
    }

    // Activity 5's list tab is closed: tapping it shows its message, keeps the rank tab, sends nothing.
    forgetCalls();
    d->getButton(348)->onClick();
    EXPECT_TRUE(calls().empty());
    ASSERT_FALSE(notices().empty());
    EXPECT_EQ(notices().back(), text("openSer", 32));
    EXPECT_TRUE(d->getButton(349)->isSelected());
    EXPECT_FALSE(d->getButton(348)->isSelected());
    EXPECT_TRUE(d->getPanel(yunOpenserDialog::kRankPanel)->visible());
    EXPECT_EQ(d->curLevelTab(), d->getButton(349)) << "the chosen tab is the one shown selected";
    // Another activity's open list tab: the rank tab no longer shows selected.
    d->setCurCell(6);
    reply("15+1");
    EXPECT_TRUE(d->getButton(348)->isSelected());
    EXPECT_FALSE(d->getButton(349)->isSelected());
    d->setCurCell(5);
    reply("15+0");
    forgetCalls();
    // A tap on the rank tab asks for the page again even though it is already chosen.
    d->getButton(349)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"jingjihuodong_rank_sys(yunOpenserDialog`16,3,0)"}));

    // An activity without a row skips titles and requests.
    forgetCalls();
    // 9 has no row, so both requests return without sending, and label 346 keeps the title of
    // activity 5.
    d->setCurLevelType(9);
    d->requireLevelRank();
    d->requireLevelList();
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(labelText(346), text("openSer", 20));
}

TEST_F(OpenSerContest, TheRankViewShowsValuesWinnersStatesAndAwardsAndKeepsThemForStateOnlyReplies) {
    d->setCurCell(4);
    reply("15+0");
    // An own rank of 0 shows a text in place of the number, the "[12区]" prefix is cut from the
    // winner, and "null" turns into text 2. Items are 2 + 1 + 1 = 4 for places 1 to 3.
    reply("16+35+0+1=0=[12区]龙哥+2=1=null+3=2=bob+1-3=1=0-12=2=1+2-40=1=0+3-20015=9=0+9-3=1=0+<b>前三名可领</b>");
    EXPECT_EQ(labelText(415), "35");
    EXPECT_EQ(labelText(413), text("openSer", 1));
    EXPECT_EQ(labelText(401), "龙哥");
    EXPECT_EQ(labelText(402), text("openSer", 2));
    EXPECT_EQ(labelText(403), "bob");
    EXPECT_EQ(labelText(411), "<b>前三名可领</b>");
    const auto& items = d->levelItems();
    ASSERT_EQ(items.size(), 4u) << "place 9 has no row";
    EXPECT_EQ(items[0]->parent(), d->getPanel(398).get());
    EXPECT_EQ(items[1]->x(), 101);
    EXPECT_EQ(items[1]->getStitem()->dwBaseID, 12u);
    EXPECT_EQ(items[3]->parent(), d->getPanel(400).get());

    // Here 0 is claimable, 1 not reached and 2 claimed. In the contest lists 1 and 2 stand the
    // other way round, so the two kinds of page cannot share one mapping.
    struct State {
        int btn, got;
        bool btnShown, touchable, gotShown;
        const char* image;
        uint32_t colour;
    };
    for (const State& s : {State{404, 407, true, true, false, "yunOpen_btn1", 0xFFFFCC},
                           State{405, 408, true, false, false, "yunOpen_btnGray1", 0x999999},
                           State{406, 410, false, false, true, "yunOpen_btnGray1", 0x999999}}) {
        SCOPED_TRACE(s.btn);
        const auto b = d->getButton(s.btn);
        EXPECT_EQ(b->visible(), s.btnShown);
        EXPECT_EQ(b->touchable(), s.touchable);
        EXPECT_EQ(b->getImageURL(), s.image);
        EXPECT_EQ(b->textColor(), s.colour);
        EXPECT_EQ(d->getLabel(s.got)->visible(), s.gotShown);
    }
    forgetCalls();
    d->getButton(404)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"jingjihuodong_rank_sys(yunOpenserDialog`16,2,1)"}));

    // States only: the grids and the description stay; a state without a winner shows no name.
    reply("16+36+4+1=2+2=0=[3区]x+7=0=y");
    // The own rank is now 4 and is shown as a number. Place 1 came as "1=2" without a third field,
    // which clears its old winner, and the entry of place 7 is passed over.
    EXPECT_EQ(labelText(413), "4");
    EXPECT_EQ(labelText(401), "");
    EXPECT_EQ(labelText(402), "x");
    EXPECT_EQ(d->levelItems().size(), 4u);
    EXPECT_EQ(labelText(411), "<b>前三名可领</b>");
    EXPECT_TRUE(d->getLabel(407)->visible());
    EXPECT_TRUE(d->getButton(405)->touchable());

    // The entries outlive the window; another activity keeps its own.
    EXPECT_EQ(yunOpenserDialog::m_sLevelData[4].back(), "<b>前三名可领</b>");
    // The store is keyed by activity and ends with the description, so a states-only reply can
    // redraw an activity from its own entries. Activity 5 has none yet.
    d->setCurCell(5);
    reply("16+1+2+1=0=z");
    EXPECT_TRUE(yunOpenserDialog::m_sLevelData[5].empty());
    EXPECT_TRUE(d->levelItems().empty()) << "nothing known of 5: activity 4's grids go";
    EXPECT_TRUE(d->getPanel(398)->numChildren() == 0);
    EXPECT_EQ(labelText(411), "");
}

// The cases share one window and run one after the other, so each begins with an "@" step that
// selects its activity.
TEST_F(OpenSerContest, TheEdgeCasesOfThePages) {
    struct Case {
        const char* name;
        // "@<id>" selects the activity, anything else is a reply.
        std::vector<std::string> steps;
        // The calls of the last step.
        std::vector<std::string> sent;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a gate 1 after a gate 0 of another activity",
         {"@5", "15+0", "@4", "15+1"},
         {"jingjihuodong_sys(yunOpenserDialog`6,2,0)"},
         [&] {
             EXPECT_TRUE(d->getButton(348)->isSelected());
             EXPECT_FALSE(d->getButton(349)->isSelected());
             EXPECT_FALSE(d->getPanel(yunOpenserDialog::kRankPanel)->visible());
         }},
        {"a contest reply with the number alone", {"@3", "5"}, {kDots}, [&] { EXPECT_TRUE(keys().empty()); }},
        {"a winner \"null\"",
         {"@4", "15+0", "16+1+2+1=1=null+1-3=1=0+d"},
         {},
         [&] { EXPECT_EQ(labelText(401), text("openSer", 2)); }},
        {"a reply 16 without awards",
         {"@4", "15+0", "16+1+2+1=1=x+1-3=1=0-12=1=0+d", "16+1+2+1=0=y"},
         {},
         [&] {
             EXPECT_EQ(labelText(401), "y");
             EXPECT_EQ(d->levelItems().size(), 2u);
             EXPECT_EQ(labelText(411), "d");
             EXPECT_TRUE(d->getButton(404)->touchable());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t shown = notices().size();
        for (const std::string& step : c.steps) {
            // Cleared before each step, so that sent is matched with the calls of the last step
            // alone.
            forgetCalls();
            if (step[0] == '@') d->setCurCell(std::stoi(step.substr(1)));
            else reply(step);
        }
        EXPECT_EQ(calls(), c.sent);
        EXPECT_EQ(notices().size(), shown) << "no closed-tab message";
        c.check();
    }
}

class OpenSerContestScreenshot : public OpenSerContest {
protected:
    std::vector<std::string> atlases() const override { return {"ui_base", "ui_yunOpenSer", "itemicons"}; }
};

TEST_F(OpenSerContestScreenshot, TheWingsListWithItsIcons) {
    reply("1+4");
    reply("15+1");
    // Row 1 is claimed, row 2 claimable with two icons and rows 3 to 5 are not met, so the first
    // three rows cover the three states.
    reply("6+1+0+2+2+2+1-3=1=0+2-12=2=0-40=1=0+3-40=1=0+4-20015=5=0+5-3=2=0");
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("yunopenser_contest_wings"));
}

TEST_F(OpenSerContestScreenshot, TheRankViewWithItsPlaces) {
    reply("1+4");
    reply("15+0");
    // Place 1 is claimed, place 2 claimable, and place 3 not reached and without a winner; they
    // have three, two and one items.
    reply("16+5+0+1=2=[12区]龙哥+2=0=小明+3=1=null+1-3=1=0-12=2=1-40=1=0+2-12=1=0-40=1=0+3-3=1=0+"
          "排名奖励于活动结束时按名次发放");
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("yunopenser_rank_view"));
}

}  // namespace
