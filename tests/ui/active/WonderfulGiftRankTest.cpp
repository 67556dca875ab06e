// The gift and rank lists of the wonderful-days window: tiers and places drawn from the stored
// award fields with the states of each answer, the claims each page sends, rows made on demand
// and reused, the guard against another page's answers, the edge cases in one table, and
// pictures of both lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "component/K3TouchSheet.h"
#include "ui/item/itembox.h"
#include "support/LogCapture.h"
#include "ui/active/WonderfulFixture.h"
#include "ui/active/YunActGiftCell.h"
#include "ui/active/YunActRankCell.h"

namespace {

using ui::active::YunActGiftCell;
using ui::active::YunActRankCell;
using wonderfultest::YunWonderfulDailog;
using Parts = std::vector<std::string>;

// Feeds the window scripted server answers and reads back the rows it draws and the calls it
// sends. A test opens the window with a list answer whose first activity starts out selected, taps
// a tab for another page, replies, then compares. Answers are "+"-separated: the leading number
// must belong to the selected page, states or holders follow, and the first field with a "-"
// starts the award fields. Those fields are kept in the static s_actDatas, which outlives a
// window, so a later answer of states alone can still draw rows, and the case loop has to clear
// it.
constexpr const char* kChargeAnswer = "1+0+0+2+1+100-1001=1=0-1002=5=1+300-1003=1=0+600-1004=2=0";
// Holder fields and award fields are paired by position. "1=0=Zuz" gives state 0 and the name Zuz
// to the first award field, "3-1001=1=0", so that row shows place 3: the place comes from the
// award field, not from the leading 1. The name "null" stands for a place nobody holds yet.
constexpr const char* kRankAnswer = "3+0+0+1=0=Zuz+2=2=null+3-1001=1=0+2-1002=1=0";

// The static helpers turn rows into plain strings, so one comparison covers a whole list and a
// failure prints both sides. select is not static because it clears the recorded calls; the case
// lambdas capture nothing and reach it through their fixture argument.
class GiftRank : public wonderfultest::Wonderful {
public:
    // A part that was not created counts as not shown, so the helpers can be used on a row
    // whatever parts it has.
    static bool on(const std::shared_ptr<component::K3Component>& c) { return c && c->visible(); }
    // "btn", "got", "cant" or "" for what a row's state shows.
    template <class Cell>
    static std::string mark(const Cell& c) {
        // The parts are joined rather than chosen, so a row that shows two at once gives "btngot"
        // and fails against a single expected mark.
        std::string out;
        if (on(c.m_cGetBtn)) out += "btn";
        if (on(c.m_cGotLabel)) out += "got";
        if (on(c.m_cCantLabel)) out += "cant";
        return out;
    }
    // The rows that sit in the list now, in row order.
    template <class Cell>
    static std::vector<std::shared_ptr<Cell>> listed(const std::vector<std::shared_ptr<Cell>>& rows) {
        // Rows a shorter answer does not need stay in the window's vector without a parent. The
        // vector's size therefore tells how many rows were made, and only this filter tells how
        // many are on screen.
        std::vector<std::shared_ptr<Cell>> out;
        for (const auto& r : rows)
            if (r->parent()) out.push_back(r);
        return out;
    }
    static std::vector<std::string> marks(const YunWonderfulDailog& d) {
        // Positions count listed rows only. With a gap at the second place, the third row is entry
        // 1 here although its getIndex() is 3.
        std::vector<std::string> out;
        for (const auto& r : listed(d.m_giftCells)) out.push_back(mark(*r));
        return out;
    }
    static std::vector<std::string> texts(const YunWonderfulDailog& d) {
        std::vector<std::string> out;
        for (const auto& r : listed(d.m_giftCells)) out.push_back(r->m_cLabel->text());
        return out;
    }
    // The item cells of an award panel, in order.
    static std::vector<std::shared_ptr<ui::item::itembox>> items(const component::K3Panel& p) {
        std::vector<std::shared_ptr<ui::item::itembox>> out;
        for (int i = 0; i < p.numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p.getChildAt(i))) out.push_back(c);
        return out;
    }
    // The id must be among the tabs the window was opened with, otherwise at() throws. The calls
    // of the selection itself are forgotten, so a following calls() holds only what the test does
    // next.
    std::shared_ptr<YunWonderfulDailog> select(const std::shared_ptr<YunWonderfulDailog>& d, const std::string& id) {
        d->m_cells.at(id)->m_cBtn->onClick();
        forgetCalls();
        return d;
    }
};

// Follows one page through its first answer, a claim, a states-only answer and a reopening. The
// order matters, because the later steps draw from the tiers stored by the first answer.
TEST_F(GiftRank, ChargeGiftRowsStatesClaimAndStatesOnlyRedraw) {
    const auto d = openWith("0+1+4");
    ASSERT_TRUE(d);
    // Traced: "1" is the answer number, the next "0" is not a state, then "0", "2" and "1" are the
    // states of the three rows. "100-1001=1=0-1002=5=1" holds the first "-" and so starts the
    // rows: tier 100 with two items.
    reply(kChargeAnswer);
    const auto rows = listed(d->m_giftCells);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->parent(), d->getTouchSheet(75)->getContents().get());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]->x(), 0);
        EXPECT_EQ(rows[i]->y(), 144.0 * double(i));
        EXPECT_EQ(rows[i]->getIndex(), int(i) + 1);
    }
    EXPECT_EQ(texts(*d), (std::vector<std::string>{"100", "300", "600"}));
    const auto awards = items(*rows[0]->m_cAwardPanel);
    ASSERT_EQ(awards.size(), 2u);
    const auto item0 = awards[0];
    const auto item1 = awards[1];
    EXPECT_EQ(item0->x(), 0);
    // Gift rows shrink their items to 0.9 and step them by 93, while rank rows leave them at full
    // size and step by 105.
    EXPECT_EQ(item1->x(), 93);
    EXPECT_DOUBLE_EQ(item1->scaleX(), 0.9);
    EXPECT_FALSE(item1->isShowOpera);
    // State 0 shows the button, 2 the claimed label and 1 the cannot label, so the numbers do not
    // follow the order of progress.
    EXPECT_EQ(marks(*d), (std::vector<std::string>{"btn", "got", "cant"}));

    // A claim sends the row number; the row waits for the server.
    rows[0]->m_cGetBtn->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Wonderful_meirichongzhi(YunWonderfulDailog`1,1)"}));
    EXPECT_EQ(mark(*rows[0]), "btn");

    // The states-only answer redraws the same rows from the stored tiers.
    reply("1+0+2+2+1");
    // This compares shared pointers, so it proves that the very same row objects were kept, not
    // merely rows that look alike.
    EXPECT_EQ(listed(d->m_giftCells), rows);
    EXPECT_EQ(texts(*d), (std::vector<std::string>{"100", "300", "600"}));
    EXPECT_EQ(marks(*d), (std::vector<std::string>{"got", "got", "cant"}));

    // Closed and reopened: the first, states-only answer draws the stored tiers in new rows.
    d->onClose();
    const auto again = openWith("0+1");
    ASSERT_TRUE(again);
    // Opening alone draws nothing even though the tiers are still stored; the rows appear when the
    // first answer for the page arrives.
    EXPECT_TRUE(again->m_giftCells.empty());
    reply("1+0+0+0+2");
    EXPECT_EQ(texts(*again), (std::vector<std::string>{"100", "300", "600"}));
    EXPECT_EQ(marks(*again), (std::vector<std::string>{"btn", "btn", "got"}));
}

// Each gift page: its open call on selection, its answer number, its format and its claim call.
TEST_F(GiftRank, EveryGiftPageOpensAndClaimsOnItsOwnCall) {
    // The answer number is not always the activity id: 18 is answered as 19, and 2 and 19 are both
    // answered as 2. Calls whose number is shared, and those of 20 and 21, carry the activity id
    // as a last argument.
    const struct {
        const char* id;
        const char* open;
        const char* answer;
        const char* text;
        const char* claim;
    } pages[] = {
        {"1", "Wonderful_meirichongzhi(YunWonderfulDailog`1,0)", "1", "50", "Wonderful_meirichongzhi(YunWonderfulDailog`1,2)"},
        {"2", "Wonderful_Wholepeople(YunWonderfulDailog`2,0,2)", "2", "50", "Wonderful_Wholepeople(YunWonderfulDailog`2,2,2)"},
        {"19", "Wonderful_Wholepeople(YunWonderfulDailog`2,0,19)", "2", "50",
         "Wonderful_Wholepeople(YunWonderfulDailog`2,2,19)"},
        {"12", "Wonderful_zaixianhaoli(YunWonderfulDailog`12,0)", "12", "在线50分钟",
         "Wonderful_zaixianhaoli(YunWonderfulDailog`12,2)"},
        {"18", "Wonderful_SingleCash(YunWonderfulDailog`19,0)", "19", "单笔充值50元宝",
         "Wonderful_SingleCash(YunWonderfulDailog`19,2)"},
        {"20", "Wonderful_RepeatCash_and_Cost(YunWonderfulDailog`20,0,20)", "20", "累计消费50元宝",
         "Wonderful_RepeatCash_and_Cost(YunWonderfulDailog`20,2,20)"},
        {"21", "Wonderful_RepeatCash_and_Cost(YunWonderfulDailog`21,0,21)", "21", "累计充值50元宝",
         "Wonderful_RepeatCash_and_Cost(YunWonderfulDailog`21,2,21)"},
    };
    // Activity 13 comes first so that it is the one selected on opening. Tapping 1 is then a real
    // change of page and sends its open call like the others.
    const auto d = openWith("0+13+1+2+19+12+18+20+21");
    ASSERT_TRUE(d);
    for (const auto& p : pages) {
        SCOPED_TRACE(p.id);
        d->m_cells.at(p.id)->m_cBtn->onClick();
        EXPECT_EQ(calls(), (std::vector<std::string>{p.open, timeCall(p.id)}));
        forgetCalls();
        // Activity 12 describes itself: its last two fields are no rows.
        const std::string des = std::string(p.id) == "12" ? "+t+x" : "";
        // The states are 1 and 0, so the second row, tier 50, is the claimable one. Its 1-based
        // number 2 is what each claim call below must carry.
        reply(std::string(p.answer) + "+0+1+0+40-7001=1=0-7002=1=0+50-7003=1=0" + des);
        ASSERT_EQ(listed(d->m_giftCells).size(), 2u);
        EXPECT_EQ(d->m_giftCells[1]->m_cLabel->text(), p.text);
        d->m_giftCells[1]->m_cGetBtn->onClick();
        EXPECT_EQ(calls(), (std::vector<std::string>{p.claim}));
        forgetCalls();
    }
}

TEST_F(GiftRank, RankPlacesHoldersAndClaim) {
    // Activity 4 is selected on opening, so the test goes to 1 and back to make the tap on 4 send
    // its open call.
    const auto d = openWith("0+4+1");
    ASSERT_TRUE(d);
    EXPECT_EQ(testsupport::sentScriptCalls().size(), 0u);
    select(d, "1");
    d->m_cells.at("4")->m_cBtn->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Wonderful_Haoli(YunWonderfulDailog`3,0,4)", timeCall("4")}));
    forgetCalls();
    reply(kRankAnswer);
    const auto rows = listed(d->m_rankCells);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->parent(), d->getTouchSheet(96)->getContents().get());
    EXPECT_EQ(rows[0]->y(), 0);
    EXPECT_EQ(rows[1]->y(), 112);
    EXPECT_EQ(rows[0]->m_cRank->text(), "3");
    EXPECT_EQ(rows[0]->getIndex(), 3);
    EXPECT_EQ(rows[0]->m_cName->text(), "Zuz");
    EXPECT_EQ(mark(*rows[0]), "btn");
    EXPECT_EQ(rows[1]->m_cRank->text(), "2");
    EXPECT_EQ(rows[1]->m_cName->text(), "虚位以待");
    EXPECT_EQ(mark(*rows[1]), "got");
    ASSERT_EQ(items(*rows[0]->m_cAwardPanel).size(), 1u);
    EXPECT_EQ(items(*rows[0]->m_cAwardPanel)[0]->scaleX(), 1);
    rows[0]->m_cGetBtn->onClick();
    // The middle 3 is the place shown by the row, not its position in the list: the first row
    // holds place 3 here, and sending 1 would claim another place.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Wonderful_Haoli(YunWonderfulDailog`3,3,4)"}));

    // A holder's markup shows as written; a server tag stays; a state without "=" shows the
    // button and no name.
    reply("3+0+0+1=1=<font size='40'>X+2=2=[S3]Zuz&amp;");
    // The name is escaped before display, so markup is shown as text. An "&" is escaped too, which
    // is why a name already holding "&amp;" gains a second "amp;".
    EXPECT_EQ(rows[0]->m_cName->text(), "&lt;font size=&apos;40&apos;&gt;X");
    EXPECT_EQ(rows[1]->m_cName->text(), "[S3]Zuz&amp;amp;");
    EXPECT_EQ(mark(*rows[0]), "cant");
    reply("3+0+0+7");
    EXPECT_EQ(mark(*rows[0]), "btn");
    EXPECT_EQ(rows[0]->m_cName->text(), "");
    // Items: unscaled, 105 apart.
    reply("3+0+0+1=0=a+5-7001=1=0-7002=1=0-7003=1=0");
    ASSERT_EQ(items(*rows[0]->m_cAwardPanel).size(), 3u);
    EXPECT_EQ(items(*rows[0]->m_cAwardPanel)[2]->x(), 210);
    // The answer has one award field, so the second row leaves the list but stays in the vector
    // for a later, longer answer.
    EXPECT_EQ(listed(d->m_rankCells).size(), 1u);
    EXPECT_EQ(d->m_rankCells.size(), 2u);
}

TEST_F(GiftRank, WholePeoplePagesShareRowsAndScrollBackOnAnotherActivity) {
    const auto d = openWith("0+13+5+2+3");
    ASSERT_TRUE(d);
    d->m_cells.at("5")->m_cBtn->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Wonderful_Wholepeople(YunWonderfulDailog`2,0,5)", timeCall("5")}));
    forgetCalls();
    reply("2+0+0+10-7001=1=0-7002=1=0");
    d->m_giftCells[0]->m_cGetBtn->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Wonderful_Wholepeople(YunWonderfulDailog`2,1,5)"}));

    select(d, "2");
    // Three states, 0, 1 and 2, precede three tiers, so the row made for activity 5 is joined by
    // two more.
    reply("2+0+0+1+2+10-7001=1=0-7002=1=0+20-7001=1=0-7002=1=0+30-7001=1=0-7002=1=0");
    const auto rows = d->m_giftCells;
    ASSERT_EQ(rows.size(), 3u);
    const auto sheet = d->getTouchSheet(75);
    // Scrolled down, redrawn for the same activity: the place stays.
    sheet->getContents()->setY(-100);
    reply("2+0+2+2+2");
    EXPECT_EQ(sheet->getContents()->y(), -100);
    // Activity 3: the same rows, back at the top, claims still whole-people ones.
    select(d, "3");
    reply("2+0+1+40-7001=1=0-7002=1=0");
    // The vector still holds the three rows, and only the first is listed. Reuse goes across
    // activities, so whatever a row remembers of its old activity must be replaced when it is
    // redrawn.
    EXPECT_EQ(d->m_giftCells, rows);
    EXPECT_EQ(listed(d->m_giftCells).size(), 1u);
    EXPECT_EQ(sheet->getContents()->y(), 0);
    rows[0]->m_cGetBtn->onClick();
    // The last argument is 3 although the row was first made for another activity: the claim has
    // to follow the current selection.
    EXPECT_TRUE(sent("Wonderful_Wholepeople(YunWonderfulDailog`2,1,3)"));
}

// The lists' edge cases, each on a fresh window showing the tabs 1, 12, 4 and 18 with nothing
// stored.
TEST_F(GiftRank, EdgeCases) {
    // A failed ASSERT inside a case returns from its lambda only. The loop below still closes the
    // window and goes on to the next case.
    struct Case {
        const char* name;
        std::function<void(GiftRank&, const std::shared_ptr<YunWonderfulDailog>&)> run;
    };
    const Case cases[] = {
        {"no stored data: a states-only first answer draws nothing",
         [](auto&, const auto& d) {
             reply("1+0+0+1");
             EXPECT_TRUE(d->m_giftCells.empty());
             EXPECT_EQ(d->m_sCurGiftKey, "");
         }},
        {"a description ends the stored fields of activity 12: title and text are no rows",
         [](auto& f, const auto& d) {
             f.select(d, "12");
             reply("12+0+0+5-7001=1=0-7002=1=0+标题+说明");
             EXPECT_EQ(texts(*d), (std::vector<std::string>{"在线5分钟"}));
             EXPECT_EQ(label(*d, 63), "标题");
             EXPECT_EQ(label(*d, 64), "说明");
         }},
        {"a row \"50\" without \"-\" shows its value and no items",
         [](auto&, const auto& d) {
             reply("1+0+0+0+10-7001=1=0-7002=1=0+50");
             ASSERT_EQ(listed(d->m_giftCells).size(), 2u);
             EXPECT_EQ(d->m_giftCells[1]->m_cLabel->text(), "50");
             EXPECT_TRUE(items(*d->m_giftCells[1]->m_cAwardPanel).empty());
         }},
        {"more states than rows are ignored; fewer keep the earlier states",
         [](auto&, const auto& d) {
             reply(kChargeAnswer);
             // Five states meet three rows and the last two go nowhere. The single state of the
             // next answer changes the first row and leaves the others claimed.
             reply("1+0+2+2+2+0+0");
             EXPECT_EQ(marks(*d), (std::vector<std::string>{"got", "got", "got"}));
             EXPECT_EQ(d->m_giftCells.size(), 3u);
             reply("1+0+1");
             EXPECT_EQ(marks(*d), (std::vector<std::string>{"cant", "got", "got"}));
         }},
        {"a state \"x\" shows the button; 7 shows nothing",
         [](auto&, const auto& d) {
             reply(kChargeAnswer);
             // Text that is no number acts as state 0. The third row gets no state here and keeps
             // "cant" from the first answer.
             reply("1+0+x+7");
             EXPECT_EQ(marks(*d), (std::vector<std::string>{"btn", "", "cant"}));
         }},
        {"an empty row text leaves its place empty",
         [](auto&, const auto& d) {
             d->setActData({"1", "10-7001=1=0-7002=1=0"});
             // The stored fields are overwritten directly to get an empty text between two tiers.
             // The third tier keeps its own place and number, y 2 * 144 = 288 and index 3, so a
             // claim still names the right tier.
             YunWonderfulDailog::s_actDatas["1"] = {"10-7001=1=0", "", "30-7001=1=0"};
             reply("1+0");
             const auto rows = listed(d->m_giftCells);
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[1]->y(), 288);
             EXPECT_EQ(rows[1]->getIndex(), 3);
         }},
        {"a rank name with \"-\" starts the award fields; the states after it are not applied",
         [](auto& f, const auto& d) {
             f.select(d, "4");
             // The "-" in "a-b" makes the first holder field look like an award field. All three
             // fields are then stored as rows, none is left to give a state, and the first row's
             // place is the text before the "-", "1=0=a".
             reply("3+0+0+1=0=a-b=c+2=1=Zuz+3-7001=1=0-7002=1=0");
             EXPECT_EQ(YunWonderfulDailog::s_actDatas.at("4"),
                       (Parts{"1=0=a-b=c", "2=1=Zuz", "3-7001=1=0-7002=1=0"}));
             const auto rows = listed(d->m_rankCells);
             ASSERT_EQ(rows.size(), 3u);
             EXPECT_EQ(rows[0]->m_cRank->text(), "1=0=a");
             for (const auto& r : rows) EXPECT_EQ(mark(*r), "");
         }},
        {"a late answer 12 while 1 is selected is dropped, nothing drawn or stored",
         [](auto&, const auto& d) {
             testsupport::LogCapture log;
             reply("12+0+0+5-7001=1=0-7002=1=0");
             EXPECT_TRUE(d->m_giftCells.empty());
             EXPECT_TRUE(YunWonderfulDailog::s_actDatas.empty());
             reply(kChargeAnswer);
             // The second late answer arrives when rows exist. Were it let through, its three
             // states would turn all of them to claimed.
             reply("12+0+2+2+2");
             EXPECT_EQ(marks(*d), (std::vector<std::string>{"btn", "got", "cant"}));
         }},
        {"activity 18 answers 19; an answer 2 is not its page's",
         [](auto& f, const auto& d) {
             f.select(d, "18");
             reply("2+0+0+9-7001=1=0-7002=1=0");
             EXPECT_TRUE(d->m_giftCells.empty());
             reply("19+0+0+9-7001=1=0-7002=1=0");
             EXPECT_EQ(texts(*d), (std::vector<std::string>{"单笔充值9元宝"}));
         }},
        {"an activity without a claim handler draws its rows; their buttons send nothing",
         [](auto& f, const auto& d) {
             YunWonderfulDailog::s_actDatas["7"] = {"10-7001=1=0-7002=1=0"};
             // The rows are drawn by a direct call because activity 7 has a page of its own and
             // would not reach the gift list by a tap.
             d->initGiftCells("7");
             ASSERT_EQ(listed(d->m_giftCells).size(), 1u);
             d->m_giftCells[0]->setState(0);
             f.forgetCalls();
             d->m_giftCells[0]->m_cGetBtn->onClick();
             EXPECT_TRUE(f.calls().empty());
         }},
        {"a gift answer for the rank page's number draws nothing on the rank page",
         [](auto& f, const auto& d) {
             f.select(d, "4");
             reply("1+0+0+9-7001=1=0-7002=1=0");
             EXPECT_TRUE(d->m_giftCells.empty());
             EXPECT_TRUE(d->m_rankCells.empty());
         }},
        {"rows past the frame's cap are dropped with a log line; the next answer is handled",
         [](auto&, const auto& d) {
             std::string answer = "1+0";
             // The 300 rows must exceed kMaxRows for this case to test the cap; raising the
             // constant beyond that calls for a longer answer here.
             for (int i = 0; i < 300; ++i) answer += "+" + std::to_string(i) + "-7001=1=0-7002=1=0";
             testsupport::LogCapture log;
             reply(answer);
             EXPECT_EQ(d->m_giftCells.size(), YunWonderfulDailog::kMaxRows);
             EXPECT_FALSE(log.traces().empty());
             reply(kChargeAnswer);
             EXPECT_EQ(listed(d->m_giftCells).size(), 3u);
             // The shorter answer detaches the surplus rows but does not release them, so the
             // vector stays at the cap.
             EXPECT_EQ(d->m_giftCells.size(), YunWonderfulDailog::kMaxRows);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored fields are static. Without this, rows from one case would be drawn by the
        // next and the cases that expect nothing stored would fail.
        YunWonderfulDailog::s_actDatas.clear();
        const auto d = openWith("0+1+12+4+18");
        ASSERT_TRUE(d);
        c.run(*this, d);
        d->onClose();
        EXPECT_TRUE(d->m_giftCells.empty());
        EXPECT_TRUE(d->m_rankCells.empty());
        settle();
        forgetCalls();
    }
}

}  // namespace

namespace {

// A fixture name of its own makes the pictures a separate suite, which a gtest filter can run or
// leave out.
class GiftRankScreenshot : public GiftRank {};

// Three tiers: claimable, claimed, cannot; the page shows two, so the list is also drawn at its
// end.
TEST_F(GiftRankScreenshot, GiftListWithItsThreeStates) {
    const auto d = openWith("0+1+4");
    ASSERT_TRUE(d);
    reply("1+0+0+2+1+100-7001=1=0-7002=5=1+300-7003=1=0+600-7004=2=0");
    settle();
    EXPECT_TRUE(stage.matchesReference("wonderful_gifts"));
    const auto sheet = d->getTouchSheet(75);
    // Three rows are 432 high. Moving the contents to the sheet's height minus 432 puts the bottom
    // of the last row on the bottom edge of the sheet.
    sheet->getContents()->setY(sheet->height() - 3 * 144);
    settle();
    EXPECT_TRUE(stage.matchesReference("wonderful_gifts_end"));
}

TEST_F(GiftRankScreenshot, RankList) {
    const auto d = openWith("0+4+1");
    ASSERT_TRUE(d);
    // Covers a held place with a button beside an unheld one already claimed, and a row with two
    // items beside a row with one.
    reply("3+0+0+1=0=Zuz+2=2=null+3-7001=1=0-7002=1=0+2-7003=1=0");
    settle();
    EXPECT_TRUE(stage.matchesReference("wonderful_ranks"));
}

}  // namespace
