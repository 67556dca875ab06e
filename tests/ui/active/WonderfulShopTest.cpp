// The wonderful-days window's mystery shop (activity 15, answer 15): the goods grid with items,
// names, prices and buy buttons, the states, the count-down and its following label, the
// description, buying and refreshing, the goods remembered across windows, the page cleared when
// its activity stops, the answers' edge cases in one table, and the page's picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "component/K3TouchSheet.h"
#include "ui/active/WonderfulFixture.h"
#include "ui/active/YunMysteryShopCell.h"
#include "ui/item/itembox.h"

namespace {

using ui::active::YunMysteryShopCell;
using wonderfultest::YunWonderfulDailog;

constexpr const char* kOpenCall = "Wonderful_huodong_shengmishangdian(YunWonderfulDailog`15,0)";
constexpr const char* kRefreshCall = "Wonderful_shenmishangdian_shuaxin(YunWonderfulDailog`15,0)";
// Two goods, the first buyable and the second taken, an hour left.
constexpr const char* kTwoGoods =
    "15+0+3600+1=0+2=1+1-8600=1=1+2-8601=5=0+1-1=100+2-1=2000+<font color='#ffcc00'>每小时更换一次商品</font>";

class WonderfulShop : public wonderfultest::Wonderful {
public:
    // The window showing the shop's tab first, its calls forgotten.
    std::shared_ptr<YunWonderfulDailog> openShop(const std::string& answer = kTwoGoods) {
        auto d = openWith("0+15+1");
        if (d && !answer.empty()) reply(answer);
        return d;
    }
    static bool buyable(const YunMysteryShopCell& c) {
        const auto& b = *c.m_cBuyBtn;
        return b.touchable() && b.m_BgName == "wonderful_btn1" && (b.textColor() & 0xFFFFFF) == 0xFFFFCC &&
               b.text() == "购买";
    }
    static bool taken(const YunMysteryShopCell& c) {
        const auto& b = *c.m_cBuyBtn;
        return !b.touchable() && b.m_BgName == "wonderful_btnGray1" && (b.textColor() & 0xFFFFFF) == 0x999999 &&
               b.text() == "已售罄";
    }
};

TEST_F(WonderfulShop, AnswerShowsTheGoodsTheirStatesAndTheCountDown) {
    const auto d = openWith("0+15+1");
    ASSERT_TRUE(d);
    // Selecting the tab (first listed) asked the goods, then the time.
    d->onClose();
    const auto w = open();
    forgetCalls();
    reply("0+15+1");
    EXPECT_EQ(calls(), (std::vector<std::string>{kOpenCall, timeCall("15"), kDotCall}));
    EXPECT_TRUE(shown(*w, 36));
    reply(kTwoGoods);
    ASSERT_EQ(w->m_shopCells.size(), 2u);
    const auto& a = *w->m_shopCells[0];
    const auto& b = *w->m_shopCells[1];
    EXPECT_EQ(a.x(), 0);
    EXPECT_EQ(a.y(), 0);
    EXPECT_EQ(b.x(), 320);
    EXPECT_EQ(b.y(), 0);
    EXPECT_EQ(a.parent(), w->getTouchSheet(103)->getContents().get());
    EXPECT_EQ(a.m_cItem->getStitem()->dwBaseID, 8600);
    EXPECT_EQ(a.m_cItem->getCount(), 1);
    EXPECT_EQ(a.m_cItem->getStitem()->btBinding, 1);
    EXPECT_EQ(b.m_cItem->getStitem()->dwBaseID, 8601);
    EXPECT_EQ(b.m_cItem->getCount(), 5);
    EXPECT_EQ(a.m_cNameLabel->text(), "神秘战刃");
    EXPECT_EQ(b.m_cNameLabel->text(), "神秘金创药");
    EXPECT_EQ(a.m_cMoneyLabel->text(), "100");
    EXPECT_EQ(b.m_cMoneyLabel->text(), "2000");
    EXPECT_FALSE(a.m_cItem->isShowOpera);
    EXPECT_TRUE(buyable(a));
    EXPECT_TRUE(taken(b));
    EXPECT_EQ(label(*w, 108), "<font color='#ffcc00'>每小时更换一次商品</font>");
    // The count-down: an hour, the label after it following its text.
    EXPECT_TRUE(w->shopCountingDown());
    tick(16);
    EXPECT_EQ(label(*w, 105), "1小时0分0秒");
    const auto count = w->getLabel(105);
    const double after = w->getLabel(106)->x();
    EXPECT_DOUBLE_EQ(after, count->x() + count->gettextBounds().width + 6);
    tick(3600 * 1000 - 60 * 1000);
    EXPECT_EQ(label(*w, 105), "1分0秒");
    EXPECT_LT(w->getLabel(106)->x(), after);
    // At 0 it stops, keeping its last text and asking nothing.
    forgetCalls();
    tick(60 * 1000);
    EXPECT_FALSE(w->shopCountingDown());
    EXPECT_EQ(label(*w, 105), "1分0秒");
    EXPECT_TRUE(calls().empty());
}

TEST_F(WonderfulShop, BuyAndRefreshSendTheirCallsAndOnlyTheAnswerChangesThePage) {
    const auto d = openShop();
    ASSERT_TRUE(d);
    forgetCalls();
    const auto first = d->m_shopCells[0];
    first->m_cBuyBtn->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Wonderful_huodong_shengmishangdian(YunWonderfulDailog`15,1)", kDotCall}));
    EXPECT_TRUE(buyable(*first));
    // The states-only answer greys it on the same cells.
    reply("15+0+3500+1=2+2=1");
    EXPECT_EQ(d->m_shopCells[0], first);
    EXPECT_TRUE(taken(*first));
    // The refresh asks a new choice, then the dots; the answer rebuilds the grid.
    forgetCalls();
    d->getButton(107)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{kRefreshCall, kDotCall}));
    reply("15+0+3600+3=0+4=0+5=1+3-8601=2=0+4-8600=1=0+5-7002=3=1+3-1=10+4-1=20+5-1=30+新的一批");
    ASSERT_EQ(d->m_shopCells.size(), 3u);
    EXPECT_TRUE(first->isDisposed());
    const std::pair<double, double> at[] = {{0, 0}, {320, 0}, {0, 182}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(d->m_shopCells[i]->x(), at[i].first) << i;
        EXPECT_EQ(d->m_shopCells[i]->y(), at[i].second) << i;
    }
    EXPECT_EQ(d->m_shopCells[2]->m_cMoneyLabel->text(), "30");
    EXPECT_TRUE(taken(*d->m_shopCells[2]));
    EXPECT_EQ(d->getTouchSheet(103)->getContentNumChild(), 3);
    // Keys go as integers: a key that is no number buys good 0.
    reply("15+0+3600+x=0+abc-8600=1=0+abc-1=5+说明");
    forgetCalls();
    d->m_shopCells[0]->m_cBuyBtn->onClick();
    EXPECT_EQ(calls().front(), "Wonderful_huodong_shengmishangdian(YunWonderfulDailog`15,0)");
}

TEST_F(WonderfulShop, GoodsOutliveTheWindowAndGoWithTheSessionsCaches) {
    auto d = openShop();
    ASSERT_TRUE(d);
    d->onClose();
    EXPECT_TRUE(d->m_shopCells.empty());
    EXPECT_FALSE(d->shopCountingDown());
    // Reopened: the grid stays empty until the first answer, which may carry states only.
    d = openWith("0+15+1");
    EXPECT_TRUE(d->m_shopCells.empty());
    reply("15+0+600+1=2+2=1");
    ASSERT_EQ(d->m_shopCells.size(), 2u);
    EXPECT_TRUE(taken(*d->m_shopCells[0]));
    EXPECT_TRUE(taken(*d->m_shopCells[1]));
    EXPECT_EQ(d->m_shopCells[1]->m_cMoneyLabel->text(), "2000");
    EXPECT_EQ(label(*d, 108), "<font color='#ffcc00'>每小时更换一次商品</font>");
    // Another server or role: nothing remembered.
    ui::active::clearEventCaches();
    EXPECT_TRUE(YunWonderfulDailog::s_shopData.empty());
}

TEST_F(WonderfulShop, ActivityLeavingTheListClearsThePageWhileAnotherTabIsShown) {
    const auto d = openShop();
    ASSERT_TRUE(d);
    tabs(*d)[1]->m_cBtn->onClick();
    EXPECT_EQ(selectedId(*d), "1");
    // The count-down runs on behind the other tab.
    EXPECT_TRUE(d->shopCountingDown());
    EXPECT_EQ(d->m_shopCells.size(), 2u);
    reply("0+1");
    EXPECT_TRUE(d->m_shopCells.empty());
    EXPECT_EQ(d->getTouchSheet(103)->getContentNumChild(), 0);
    EXPECT_FALSE(d->shopCountingDown());
    EXPECT_FALSE(YunWonderfulDailog::s_shopData.empty());
}

// The answers' edge cases, each on a window showing the two goods of kTwoGoods (the first
// buyable, the second taken).
TEST_F(WonderfulShop, AnswerEdgeCases) {
    struct Case {
        const char* name;
        std::function<void(WonderfulShop&, const std::shared_ptr<YunWonderfulDailog>&)> run;
    };
    const Case cases[] = {
        {"more states than cells: the extra ones ignored",
         [](auto&, const auto& d) {
             reply("15+0+60+1=2+2=0+3=0+4=1");
             ASSERT_EQ(d->m_shopCells.size(), 2u);
             EXPECT_TRUE(taken(*d->m_shopCells[0]));
             EXPECT_TRUE(buyable(*d->m_shopCells[1]));
         }},
        {"fewer states: the other cells keep their look",
         [](auto&, const auto& d) {
             reply("15+0+60+1=1");
             EXPECT_TRUE(taken(*d->m_shopCells[0]));
             EXPECT_TRUE(taken(*d->m_shopCells[1]));
         }},
        {"states 0, 1 and 2, then \"\" and one without = show the buyable look",
         [](auto&, const auto& d) {
             reply("15+0+60+1=1+2=0");
             EXPECT_TRUE(taken(*d->m_shopCells[0]));
             EXPECT_TRUE(buyable(*d->m_shopCells[1]));
             reply("15+0+60+1=0+2=2");
             EXPECT_TRUE(buyable(*d->m_shopCells[0]));
             EXPECT_TRUE(taken(*d->m_shopCells[1]));
             reply("15+0+60+1=+2");
             EXPECT_TRUE(buyable(*d->m_shopCells[0]));
             EXPECT_TRUE(buyable(*d->m_shopCells[1]));
         }},
        {"an answer without fields 3 and on changes no state",
         [](auto&, const auto& d) {
             const auto cells = d->m_shopCells;
             reply("15+0");
             EXPECT_EQ(d->m_shopCells, cells);
             EXPECT_TRUE(buyable(*cells[0]));
             EXPECT_TRUE(taken(*cells[1]));
         }},
        {"seconds 0 and -5 stop at the first turn, the label as it was",
         [](auto& f, const auto& d) {
             f.tick(16);
             const std::string shown = f.label(*d, 105);
             ASSERT_FALSE(shown.empty());
             for (const char* a : {"15+0+0+1=0", "15+0+-5+1=0", "15+0", "15+0+x"}) {
                 reply(a);
                 EXPECT_TRUE(d->shopCountingDown()) << a;
                 f.tick(16);
                 EXPECT_FALSE(d->shopCountingDown()) << a;
                 EXPECT_EQ(f.label(*d, 105), shown) << a;
             }
         }},
        {"goods past the grid's prices: a price without its good is dropped",
         [](auto&, const auto& d) {
             // Four fields from the first good: one good, two prices, the description.
             reply("15+0+60+1=0+1-8600=1=0+1-1=7+2-1=8+说明");
             ASSERT_EQ(d->m_shopCells.size(), 1u);
             EXPECT_EQ(d->m_shopCells[0]->m_cMoneyLabel->text(), "7");
             EXPECT_EQ(WonderfulShop::label(*d, 108), "说明");
         }},
        {"a good without count and binding fields reads them as 0",
         [](auto&, const auto& d) {
             reply("15+0+60+7-8601=+7-1=3+说明");
             ASSERT_EQ(d->m_shopCells.size(), 1u);
             EXPECT_EQ(d->m_shopCells[0]->m_cItem->getStitem()->dwBaseID, 8601);
             EXPECT_EQ(d->m_shopCells[0]->m_cItem->getCount(), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        YunWonderfulDailog::s_shopData.clear();
        const auto d = openShop();
        ASSERT_TRUE(d);
        ASSERT_EQ(d->m_shopCells.size(), 2u);
        c.run(*this, d);
        d->onClose();
        settle();
        forgetCalls();
    }
}

TEST_F(WonderfulShop, StatesOnlyAnswerWithoutRememberedGoodsShowsNothingButCountsDown) {
    const auto d = openShop("");
    ASSERT_TRUE(d);
    reply("15+0+60+1=0");
    EXPECT_TRUE(d->m_shopCells.empty());
    EXPECT_EQ(label(*d, 108), "");
    EXPECT_TRUE(d->shopCountingDown());
    tick(16);
    EXPECT_EQ(label(*d, 105), "1分0秒");
}

class WonderfulShopScreenshot : public WonderfulShop {};

TEST_F(WonderfulShopScreenshot, BuyableAndTakenGood) {
    const auto d = openShop();
    ASSERT_TRUE(d);
    settle();
    EXPECT_TRUE(stage.matchesReference("wonderful_shop"));
}

}  // namespace
