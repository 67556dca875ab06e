// The rush purchase, exchange and gift bag pages of the wonderful-days window: rows and items
// drawn from the stored award fields, the buttons the states give, the calls the taps send, the
// states-only answers that keep the rows, reopening, an activity leaving the list, the edge cases
// in one table, and pictures of both lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "component/K3TouchSheet.h"
#include "support/LogCapture.h"
#include "ui/active/WonderfulFixture.h"
#include "ui/active/YunCollectionWordCell.h"
#include "ui/active/YunRushPurchaseCell.h"
#include "ui/item/itembox.h"

namespace {

using ui::active::YunCollectionWordCell;
using ui::active::YunRushPurchaseCell;
using wonderfultest::YunWonderfulDailog;
using Parts = std::vector<std::string>;

// Answers three kinds of page and checks the rows, the look of their buttons and the calls from
// taps. States come right after the answer number, and the first field with a "-" starts the award
// fields, which are stored for later answers of states alone. Rush and exchange rows are rebuilt
// by an answer that brings rows and merely restated by one that does not, while the gift bag draws
// its items once until its activity leaves the list. An answer counts only while its own page is
// selected, so the tests select before they reply.
constexpr const char* kRushAnswer = "7+0+1+500-7001=1=0+800-7002=10=1+a+b";
// The last entry of a row is the reward and those before it are the materials: 7001 and 7002 are
// given for 2001, and 7003 for 2002. The states 1 and 0 belong to the two rows, and the closing
// "a" and "b" are no rows.
constexpr const char* kExchangeAnswer = "11+1+0+7001=5=0-7002=5=0-2001=1=1+7003=2=0-2002=1=0+a+b";
// One state for the whole bag, then a single award field whose entries are the items. There are no
// closing fields here.
constexpr const char* kGiftBagAnswer = "9+0+7001=1=0-7002=2=0";

class Rush : public wonderfultest::Wonderful {
public:
    // The id must be among the open tabs, otherwise at() throws. Forgetting the calls lets a test
    // compare exactly what its next tap sends.
    std::shared_ptr<YunWonderfulDailog> select(const std::shared_ptr<YunWonderfulDailog>& d, const std::string& id) {
        d->m_cells.at(id)->m_cBtn->onClick();
        forgetCalls();
        return d;
    }
    // The item cells of a panel, in order.
    static std::vector<std::shared_ptr<ui::item::itembox>> items(const std::shared_ptr<component::K3Panel>& p) {
        std::vector<std::shared_ptr<ui::item::itembox>> out;
        // A missing panel gives an empty list rather than a crash, and children of other types are
        // skipped.
        for (int i = 0; p && i < p->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i))) out.push_back(c);
        return out;
    }
    // "id@x" of every item cell of a panel.
    static std::vector<std::string> itemsAt(const std::shared_ptr<component::K3Panel>& p) {
        std::vector<std::string> out;
        for (const auto& c : items(p)) out.push_back(std::to_string(c->m_nItemId) + "@" + std::to_string(int(c->x())));
        // The position is cut to a whole number, which keeps the expected texts short, such as
        // "7002@91".
        return out;
    }
    // "can" or "cant" for a button's look, touchability and caption colour together ("mixed"
    // when they disagree).
    static std::string look(const std::shared_ptr<component::K3Button>& b) {
        if (!b) return "(none)";
        // All three properties have to agree. A button that turned grey but could still be tapped
        // reads as "mixed" and fails the comparison.
        const bool can = b->getImageURL() == "wonderful_btn1" && b->touchable() && b->textColor() == 0xffffcc;
        const bool cant = b->getImageURL() == "wonderful_btnGray1" && !b->touchable() && b->textColor() == 0x999999;
        return can ? "can" : cant ? "cant" : "mixed";
    }
    static std::vector<std::string> rushLooks(const YunWonderfulDailog& d) {
        std::vector<std::string> out;
        // No parent filter is needed as in the gift list: spare rows are not kept here, so the
        // vector is what the list shows.
        for (const auto& r : d.m_rushPurchaseCells) out.push_back(look(r->m_cBuyBtn));
        return out;
    }
    static std::vector<std::string> exchangeLooks(const YunWonderfulDailog& d) {
        std::vector<std::string> out;
        for (const auto& r : d.m_exchangeCells) out.push_back(look(r->m_cGetBtn));
        return out;
    }
};

TEST_F(Rush, RushPurchaseRowsBuyAndStatesOnlyAnswer) {
    const auto d = openWith("0+7+11+9");
    ASSERT_TRUE(d);
    d->m_cells.at("11")->m_cBtn->onClick();
    d->m_cells.at("7")->m_cBtn->onClick();
    // Each selection sends two calls, the page's own and the time request. Entries 0 and 1 belong
    // to the tap on 11, and 2 and 3 to the tap on 7.
    EXPECT_EQ(calls()[2], "Wonderful_xianshiqianggou(YunWonderfulDailog`7,0)");
    EXPECT_EQ(calls()[3], timeCall("7"));
    forgetCalls();
    reply(kRushAnswer);
    // The copy holds on to the row objects. They can then still be looked at after the window has
    // replaced them, and a new row cannot turn up at an old row's address.
    const auto rows = d->m_rushPurchaseCells;
    ASSERT_EQ(rows.size(), 2u);
    const auto sheet = d->getTouchSheet(83);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i]->parent(), sheet->getContents().get());
        EXPECT_EQ(rows[i]->x(), 0);
        EXPECT_EQ(rows[i]->y(), 112.0 * double(i));
        EXPECT_EQ(rows[i]->getIndex(), int(i) + 1);
    }
    const auto item0 = items(rows[0]->m_cItemPanel);
    const auto item1 = items(rows[1]->m_cItemPanel);
    ASSERT_EQ(item0.size(), 1u);
    ASSERT_EQ(item1.size(), 1u);
    EXPECT_EQ(item0[0]->m_nItemId, 7001);
    EXPECT_FALSE(item0[0]->isShowOpera);
    EXPECT_EQ(item1[0]->m_nItemId, 7002);
    EXPECT_EQ(item1[0]->getCount(), 10);
    // The second row's entry is "7002=10=1": item id, count and binding, in that order.
    EXPECT_EQ(item1[0]->getStitem()->btBinding, 1u);
    EXPECT_EQ(rows[0]->m_cNameLabel->text(), "镇魂战刃");
    EXPECT_EQ(rows[1]->m_cNameLabel->text(), "强效金创药");
    EXPECT_EQ(rows[0]->m_cMoneyLabel->text(), "500");
    EXPECT_EQ(rows[1]->m_cMoneyLabel->text(), "800");
    // State 0 can be bought and state 1 is spent.
    EXPECT_EQ(rushLooks(*d), (std::vector<std::string>{"can", "cant"}));
    // The buy button stays in sight whatever the state; the row waits for the server.
    EXPECT_TRUE(rows[1]->m_cBuyBtn->visible());
    rows[0]->m_cBuyBtn->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Wonderful_xianshiqianggou(YunWonderfulDailog`7,1)"}));
    // The tap only sends the call. The button keeps its look until an answer brings a new state,
    // so a refused purchase needs nothing undone.
    EXPECT_EQ(rushLooks(*d), (std::vector<std::string>{"can", "cant"}));

    // States only: the same rows, both spent, the list where it was.
    sheet->getContents()->setY(-50);
    reply("7+1+1");
    EXPECT_EQ(d->m_rushPurchaseCells, rows);
    EXPECT_EQ(rushLooks(*d), (std::vector<std::string>{"cant", "cant"}));
    EXPECT_EQ(sheet->getContents()->y(), -50);
    // An answer with rows builds them anew, back at the top.
    reply("7+0+900-7003=1=0+x+y");
    ASSERT_EQ(d->m_rushPurchaseCells.size(), 1u);
    // New rows replace the old ones here, unlike the gift list, which reuses its rows. The old row
    // must be disposed and out of the sheet, or the child count below would not be 1.
    EXPECT_NE(d->m_rushPurchaseCells[0], rows[0]);
    EXPECT_TRUE(rows[0]->isDisposed());
    EXPECT_EQ(sheet->getContents()->y(), 0);
    EXPECT_EQ(sheet->getContents()->numChildren(), 1);
    EXPECT_EQ(d->m_rushPurchaseCells[0]->m_cMoneyLabel->text(), "900");
}

TEST_F(Rush, ExchangeMaterialsRewardAndExchange) {
    const auto d = openWith("0+11+7");
    ASSERT_TRUE(d);
    d->m_cells.at("7")->m_cBtn->onClick();
    forgetCalls();
    d->m_cells.at("11")->m_cBtn->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Wonderful_duihuan_system(YunWonderfulDailog`11,0)", timeCall("11")}));
    forgetCalls();
    reply(kExchangeAnswer);
    const auto rows = d->m_exchangeCells;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->parent(), d->getTouchSheet(32)->getContents().get());
    EXPECT_EQ(rows[1]->y(), 112);
    // Exchange cells stand 91 apart, and materials and reward each start at 0 because they have
    // panels of their own.
    EXPECT_EQ(itemsAt(rows[0]->m_cConsume), (std::vector<std::string>{"7001@0", "7002@91"}));
    EXPECT_EQ(itemsAt(rows[0]->m_cAwards), (std::vector<std::string>{"2001@0"}));
    EXPECT_EQ(itemsAt(rows[1]->m_cConsume), (std::vector<std::string>{"7003@0"}));
    EXPECT_EQ(itemsAt(rows[1]->m_cAwards), (std::vector<std::string>{"2002@0"}));
    EXPECT_EQ(items(rows[0]->m_cAwards)[0]->getStitem()->btBinding, 1u);
    EXPECT_EQ(exchangeLooks(*d), (std::vector<std::string>{"can", "cant"}));
    rows[0]->m_cGetBtn->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Wonderful_duihuan_system(YunWonderfulDailog`11,1)"}));
    // The numbers run the other way round from the rush purchase: 0 spends, 1 opens.
    reply("11+0+1");
    EXPECT_EQ(d->m_exchangeCells, rows);
    // With the states 0 and 1 the first row closes and the second opens, on the same row objects
    // as before.
    EXPECT_EQ(exchangeLooks(*d), (std::vector<std::string>{"cant", "can"}));
}

TEST_F(Rush, GiftBagItemsClaimAndStates) {
    const auto d = openWith("0+9+7");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->m_bGiftBagInited);
    d->m_cells.at("7")->m_cBtn->onClick();
    d->m_cells.at("9")->m_cBtn->onClick();
    EXPECT_TRUE(sent("Wonderful_QuanmingLibao(YunWonderfulDailog`9,0)"));
    forgetCalls();
    reply(kGiftBagAnswer);
    const auto panel = d->getPanel(66);
    // The bag's items stand 101 apart, a wider step than the 91 of the exchange rows.
    EXPECT_EQ(itemsAt(panel), (std::vector<std::string>{"7001@0", "7002@101"}));
    EXPECT_EQ(items(panel)[1]->getCount(), 2);
    // State 0 shows button 67, state 2 shows 68 and state 1 shows 69, with the other two hidden
    // each time.
    EXPECT_TRUE(shown(*d, 67));
    EXPECT_FALSE(shown(*d, 68));
    EXPECT_FALSE(shown(*d, 69));
    d->getButton(67)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Wonderful_QuanmingLibao(YunWonderfulDailog`9,1)"}));
    const auto drawn = items(panel);
    reply("9+2");
    EXPECT_FALSE(shown(*d, 67));
    EXPECT_TRUE(shown(*d, 68));
    EXPECT_FALSE(shown(*d, 69));
    EXPECT_EQ(items(panel), drawn);
    reply("9+1");
    EXPECT_EQ((std::vector<bool>{shown(*d, 67), shown(*d, 68), shown(*d, 69)}), (std::vector<bool>{false, false, true}));

    // The items are drawn once per window: later items are not, even on another visit.
    select(d, "7");
    select(d, "9");
    reply("9+0+7003=1=0-7004=1=0");
    // Items 7003 and 7004 are ignored because m_bGiftBagInited was set by the first drawing.
    // Comparing pointers also shows that the old cells were not built again.
    EXPECT_EQ(items(panel), drawn);
    // Another visit adds no second listener: one tap, one call.
    d->getButton(67)->onClick();
    // The whole list is compared, not just searched, so a listener added again by the second visit
    // would show up as a second call.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Wonderful_QuanmingLibao(YunWonderfulDailog`9,1)"}));
}

TEST_F(Rush, ReopenedWindowDrawsStoredRowsAndLeftActivitiesClear) {
    {
        // The block lets go of the first window before the second opens, so what the second one
        // shows can come only from the stored fields.
        const auto d = openWith("0+7+11+9");
        ASSERT_TRUE(d);
        reply(kRushAnswer);
        select(d, "11");
        reply(kExchangeAnswer);
        select(d, "9");
        reply(kGiftBagAnswer);
        d->onClose();
        EXPECT_TRUE(d->m_rushPurchaseCells.empty());
        EXPECT_TRUE(d->m_exchangeCells.empty());
        settle();
    }
    const auto d = openWith("0+7+11+9");
    ASSERT_TRUE(d);
    // States alone, and the other way round from before: the stored rows are drawn with the first
    // spent and the second open.
    reply("7+1+0");
    ASSERT_EQ(d->m_rushPurchaseCells.size(), 2u);
    EXPECT_EQ(d->m_rushPurchaseCells[1]->m_cMoneyLabel->text(), "800");
    EXPECT_EQ(rushLooks(*d), (std::vector<std::string>{"cant", "can"}));
    select(d, "11");
    reply("11+0+0");
    ASSERT_EQ(d->m_exchangeCells.size(), 2u);
    EXPECT_EQ(itemsAt(d->m_exchangeCells[1]->m_cAwards), (std::vector<std::string>{"2002@0"}));
    select(d, "9");
    reply("9+2");
    // The bag too is drawn from its stored field, although "9+2" carries no items.
    EXPECT_EQ(itemsAt(d->getPanel(66)), (std::vector<std::string>{"7001@0", "7002@101"}));
    EXPECT_TRUE(shown(*d, 68));

    // Activity 7 leaves the list while 9 is shown: its rows go, the others stay.
    const auto rush = d->m_rushPurchaseCells;
    reply("0+11+9");
    EXPECT_EQ(selectedId(*d), "9");
    EXPECT_TRUE(d->m_rushPurchaseCells.empty());
    EXPECT_EQ(d->getTouchSheet(83)->getContents()->numChildren(), 0);
    EXPECT_TRUE(rush[0]->isDisposed());
    EXPECT_EQ(d->m_exchangeCells.size(), 2u);
    EXPECT_EQ(items(d->getPanel(66)).size(), 2u);
    // Then 11 and 9: the exchange rows and the gift's items go; 9 started again draws them anew.
    reply("0+7");
    EXPECT_TRUE(d->m_exchangeCells.empty());
    EXPECT_TRUE(items(d->getPanel(66)).empty());
    // Clearing the flag together with the items is what allows the bag to be drawn again. If it
    // stayed set, the next visit would find an empty panel.
    EXPECT_FALSE(d->m_bGiftBagInited);
    reply("0+9+7");
    select(d, "9");
    reply(kGiftBagAnswer);
    EXPECT_EQ(itemsAt(d->getPanel(66)), (std::vector<std::string>{"7001@0", "7002@101"}));
}

// The pages' edge cases, each on a fresh window showing the tabs 7, 11 and 9 with nothing stored.
TEST_F(Rush, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void(Rush&, const std::shared_ptr<YunWonderfulDailog>&)> run;
    };
    const Case cases[] = {
        {"rows without the two closing fields: the last two are no rows",
         [](auto&, const auto& d) {
             // Three award fields less the two closing ones leave one row. The 600 and 700 fields
             // are taken for the closing pair whatever they hold.
             reply("7+0+0+0+500-7001=1=0+600-7002=1=0+700-7003=1=0");
             ASSERT_EQ(d->m_rushPurchaseCells.size(), 1u);
             EXPECT_EQ(d->m_rushPurchaseCells[0]->m_cMoneyLabel->text(), "500");
         }},
        {"a description does not change the count: still all fields but two",
         [](auto&, const auto& d) {
             reply("7+0+0+500-7001=1=0+600-7002=1=0+a+b");
             EXPECT_EQ(d->m_rushPurchaseCells.size(), 2u);
         }},
        {"a row of two items shows the first only",
         [](auto&, const auto& d) {
             reply("7+0+500-7001=1=0-7002=1=0+a+b");
             ASSERT_EQ(d->m_rushPurchaseCells.size(), 1u);
             EXPECT_EQ(itemsAt(d->m_rushPurchaseCells[0]->m_cItemPanel), (std::vector<std::string>{"7001@0"}));
         }},
        {"an item the table does not know: empty name, price and cell; the next row is whole",
         [](auto&, const auto& d) {
             // The item table of the test has no 1001. The cell is still created, so only the name
             // is empty, and the row after it is drawn as usual.
             reply("7+0+0+500-1001=1=0+600-7002=1=0+a+b");
             ASSERT_EQ(d->m_rushPurchaseCells.size(), 2u);
             const auto& r = d->m_rushPurchaseCells;
             EXPECT_EQ(r[0]->m_cNameLabel->text(), "");
             EXPECT_EQ(r[0]->m_cMoneyLabel->text(), "500");
             EXPECT_EQ(items(r[0]->m_cItemPanel).size(), 1u);
             EXPECT_EQ(r[1]->m_cNameLabel->text(), "强效金创药");
         }},
        {"a later rush row without an item entry shows its price alone",
         [](auto&, const auto& d) {
             // The row without a "-" has to come later: as the first one it would be read as a
             // state, since the first "-" is what starts the award fields.
             reply("7+0+0+500-7001=1=0+600+a+b");
             ASSERT_EQ(d->m_rushPurchaseCells.size(), 2u);
             EXPECT_EQ(d->m_rushPurchaseCells[1]->m_cMoneyLabel->text(), "600");
             EXPECT_EQ(d->m_rushPurchaseCells[1]->m_cNameLabel->text(), "");
             EXPECT_TRUE(items(d->m_rushPurchaseCells[1]->m_cItemPanel).empty());
         }},
        {"states \"x\" and 5: rush buyable and spent, exchange spent twice, gift bag claimable and bare",
         [](auto& f, const auto& d) {
             reply(kRushAnswer);
             reply("7+x+5");
             // For a rush row "x" acts as 0 and 5 as spent. An exchange row opens on 1 alone, so
             // neither value opens it, and in the gift bag 5 matches none of the three buttons.
             EXPECT_EQ(rushLooks(*d), (std::vector<std::string>{"can", "cant"}));
             f.select(d, "11");
             reply(kExchangeAnswer);
             reply("11+x+5");
             EXPECT_EQ(exchangeLooks(*d), (std::vector<std::string>{"cant", "cant"}));
             f.select(d, "9");
             reply("9+x+7001=1=0-7002=2=0");
             EXPECT_TRUE(shown(*d, 67));
             reply("9+5");
             EXPECT_EQ((std::vector<bool>{shown(*d, 67), shown(*d, 68), shown(*d, 69)}),
                       (std::vector<bool>{false, false, false}));
         }},
        {"a later exchange row of one entry: no material, one reward",
         [](auto& f, const auto& d) {
             f.select(d, "11");
             // "2002=3=0" is a single entry and therefore the last one, which makes it the reward
             // and leaves no material. The first row brings the "-" that starts the award fields.
             reply("11+1+1+7001=1=0-2001=1=0+2002=3=0+a+b");
             ASSERT_EQ(d->m_exchangeCells.size(), 2u);
             EXPECT_TRUE(items(d->m_exchangeCells[1]->m_cConsume).empty());
             EXPECT_EQ(itemsAt(d->m_exchangeCells[1]->m_cAwards), (std::vector<std::string>{"2002@0"}));
         }},
        {"a single-item gift bag is no award field: nothing drawn, and nothing later either",
         [](auto& f, const auto& d) {
             f.select(d, "9");
             // With one item there is no "-" in the field, so it is not stored as an award. The
             // page still counts as drawn, which is why the full answer after it adds nothing.
             reply("9+0+7001=1=0");
             EXPECT_TRUE(items(d->getPanel(66)).empty());
             EXPECT_TRUE(shown(*d, 67));
             EXPECT_TRUE(d->m_bGiftBagInited);
             reply(kGiftBagAnswer);
             EXPECT_TRUE(items(d->getPanel(66)).empty());
         }},
        {"no stored data: states-only answers draw no rows",
         [](auto& f, const auto& d) {
             reply("7+0+0");
             EXPECT_TRUE(d->m_rushPurchaseCells.empty());
             f.select(d, "11");
             reply("11+1");
             EXPECT_TRUE(d->m_exchangeCells.empty());
         }},
        {"another page's answer is dropped: nothing drawn or stored",
         [](auto&, const auto& d) {
             testsupport::LogCapture log;
             // Activity 7 is the selected one, so answers 11 and 9 both belong to other pages. The
             // empty store matters as well, since anything kept would be drawn when those pages
             // are opened.
             reply(kExchangeAnswer);
             reply(kGiftBagAnswer);
             EXPECT_TRUE(d->m_exchangeCells.empty());
             EXPECT_FALSE(d->m_bGiftBagInited);
             EXPECT_TRUE(YunWonderfulDailog::s_actDatas.empty());
         }},
        {"rows past the frame's cap are dropped with a log line; the next answer is handled",
         [](auto&, const auto& d) {
             std::string answer = "7+0";
             for (int i = 0; i < 300; ++i) answer += "+" + std::to_string(i) + "-7001=1=0";
             testsupport::LogCapture log;
             // The two closing fields are added so that the 300 before them all count as rows and
             // the list runs into kMaxRows.
             reply(answer + "+a+b");
             EXPECT_EQ(d->m_rushPurchaseCells.size(), YunWonderfulDailog::kMaxRows);
             EXPECT_FALSE(log.traces().empty());
             reply(kRushAnswer);
             // Here the vector shrinks to the new answer's two rows, where the gift list would
             // keep its spare ones.
             EXPECT_EQ(d->m_rushPurchaseCells.size(), 2u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is static and outlives the window closed by the case before, so it is emptied
        // before the next window opens.
        YunWonderfulDailog::s_actDatas.clear();
        const auto d = openWith("0+7+11+9");
        ASSERT_TRUE(d);
        c.run(*this, d);
        d->onClose();
        settle();
        forgetCalls();
    }
}

}  // namespace

namespace {

// Keeps the pictures in a suite of their own that a gtest filter can pick by name.
class RushScreenshot : public Rush {};

TEST_F(RushScreenshot, RushPurchaseList) {
    const auto d = openWith("0+7+11");
    ASSERT_TRUE(d);
    // One row can be bought and one is spent, so both looks of the button are in the picture.
    reply("7+0+1+500-7001=1=0+800-7002=10=1+a+b");
    settle();
    EXPECT_TRUE(stage.matchesReference("wonderful_rush"));
}

TEST_F(RushScreenshot, ExchangeList) {
    const auto d = openWith("0+11+7");
    ASSERT_TRUE(d);
    // The two rows have two materials and one, and their states 1 and 0 put both button looks in
    // the picture.
    reply(kExchangeAnswer);
    settle();
    EXPECT_TRUE(stage.matchesReference("wonderful_exchange"));
}

}  // namespace
