// The wonderful-days window end to end: the own character in the sample town against the test
// server, whose event service answers the window's calls from assets/events/wonderful.txt: the
// frame's tabs, time, dots and pictures, then the gift and rank lists with their claims, and the
// rush purchase, exchange and gift bag pages with their buys, exchange and claim, and the mystery
// shop with its buys and refreshes, and the wheel with its draws; the entry pages' buttons and
// the wheel's recharge jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "devserver/EventService.h"
#include "devserver/ScriptService.h"
#include "component/K3TouchSheet.h"
#include "starling/display/Image.h"
#include "starling/text/HtmlText.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/game/ShownNotices.h"
#include "ui/active/EventWindowSession.h"
#include "ui/active/YunActGiftCell.h"
#include "ui/active/YunActRankCell.h"
#include "ui/active/YunCollectionWordCell.h"
#include "ui/active/YunMysteryShopCell.h"
#include "ui/active/YunRushPurchaseCell.h"
#include "ui/item/itembox.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/active/Turntable.h"
#include "ui/active/YunRecordCell.h"
#include "ui/alertdialogmanager.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/treasure/treasuredialog.h"
#include "assetkit/MapWriter.h"
#include "gamemap.h"
#include "rt/FileUtil.h"
#include "support/map/MapViewFixture.h"
#include "Game.h"
#include "starling/utils/sprintf.h"

namespace {

using ui::active::YunActTabCell;
using ui::active::YunWonderfulDailog;

class WonderfulEndToEnd : public eventwindowtest::EventWindowSession<YunWonderfulDailog> {
protected:
    WonderfulEndToEnd() {
        atlas = "ui_wonderful";
        ops = {"wonderful_op1", "wonderful_op2"};
        layouts = {"wonderful"};
    }
};

TEST_F(WonderfulEndToEnd, TabsTimeDotsPicturesAndClosing) {
    enter();
    ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
    EXPECT_TRUE(ui::control::showBGPanel);
    ASSERT_TRUE(recorded("Wonderful_viewControl(YunWonderfulDailog`0)"));
    const auto d = YunWonderfulDailog::instance();
    ASSERT_TRUE(d);
    // 99 has no row: the tabs of the others, 1 selected and its time asked before the dots.
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 14; }));
    EXPECT_EQ(tabIds(*d), (std::vector<std::string>{"1", "7", "13", "4", "5", "2", "3", "20", "11", "9", "15", "17", "14", "16"}));
    EXPECT_EQ(d->m_cCurCell, d->m_cells.at("1"));
    ASSERT_TRUE(recorded("Wonderful_shifoulingqu(YunWonderfulDailog`99)"));
    const auto all = calls();
    const auto time = std::find(all.begin(), all.end(), "Wonderful_shengyushijian(YunWonderfulDailog`98,1)");
    const auto dotCall = std::find(all.begin(), all.end(), "Wonderful_shifoulingqu(YunWonderfulDailog`99)");
    EXPECT_LT(time, dotCall);
    ASSERT_TRUE(run([&] { return dots(*d) == std::vector<std::string>{"7", "13", "4"}; }));
    ASSERT_TRUE(run([&] { return !d->getLabel(23)->text().empty(); }));
    EXPECT_TRUE(d->getComponent(21)->visible());

    // Tab 7 shows its package's picture and asks its own time.
    ASSERT_TRUE(tapTab(*d, "7"));
    ASSERT_TRUE(recorded("Wonderful_shengyushijian(YunWonderfulDailog`98,7)"));
    auto assets = starling::utils::AssetManager::getme();
    // The atlas is stored a turn before the load reports its end: wait for the picture itself.
    ASSERT_TRUE(run([&] {
        const auto atlas = assets->getTextureAtlas("wonderful_op2");
        return atlas && d->m_cActiveOp->texture() == atlas->getTexture("wonderful_op2");
    }));
    EXPECT_EQ(d->m_cActiveOp->texture(), assets->getTextureAtlas("wonderful_op2")->getTexture("wonderful_op2"));
    // Its count-down: the server's 3725 s, and a second later one less.
    ASSERT_TRUE(run([&] { return d->getLabel(23)->text().rfind("1小时2分", 0) == 0; }));
    EXPECT_EQ(d->getLabel(23)->text(), "1小时2分5秒");
    ASSERT_TRUE(run([&] { return d->getLabel(23)->text() != "1小时2分5秒"; }));
    EXPECT_EQ(d->getLabel(23)->text(), "1小时2分4秒");

    // 7 stops at the server: the next list selects 1 and releases 7's package.
    events->stop("YunWonderfulDailog", "7");
    d->timeOver();
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 13; }));
    EXPECT_EQ(d->m_cCurCell, d->m_cells.at("1"));
    EXPECT_FALSE(assets->getTextureAtlas("wonderful_op2"));

    // Closing asks the dots for the main screen, which the server answers on its route.
    ASSERT_TRUE(tap(*d->getCloseBtn()));
    EXPECT_FALSE(YunWonderfulDailog::instance());
    ASSERT_TRUE(recorded("Wonderful_shifoulingqu()"));
}

TEST_F(WonderfulEndToEnd, GiftAndRankListsClaimedRowByRow) {
    enter();
    ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
    auto d = YunWonderfulDailog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 14; }));
    // Activity 1: three tiers through the plain format, each with its state.
    ASSERT_TRUE(recorded("Wonderful_meirichongzhi(YunWonderfulDailog`1,0)"));
    ASSERT_TRUE(run([&] { return d->m_giftCells.size() == 3; }));
    auto rows = d->m_giftCells;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rows[i]->y(), 144.0 * double(i));
    EXPECT_EQ(rows[0]->m_cLabel->text(), "100");
    EXPECT_EQ(rows[1]->m_cLabel->text(), "300");
    EXPECT_EQ(rows[2]->m_cLabel->text(), "600");
    EXPECT_TRUE(rows[0]->m_cGetBtn->visible());
    EXPECT_TRUE(rows[1]->m_cGotLabel->visible());
    EXPECT_TRUE(rows[2]->m_cCantLabel->visible());
    // Row 1 claimed: the server's states-only answer shows it.
    ASSERT_TRUE(tap(*rows[0]->m_cGetBtn));
    ASSERT_TRUE(recorded("Wonderful_meirichongzhi(YunWonderfulDailog`1,1)"));
    ASSERT_TRUE(run([&] { return rows[0]->m_cGotLabel->visible(); }));
    EXPECT_FALSE(rows[0]->m_cGetBtn->visible());
    EXPECT_EQ(events->rowState("YunWonderfulDailog", "1", 1), 2);

    // Closed and reopened: the new window draws the tiers with the claimed state.
    ASSERT_TRUE(tap(*d->getCloseBtn()));
    ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
    d = YunWonderfulDailog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->m_giftCells.size() == 3 && d->m_giftCells[0]->m_cGotLabel->visible(); }));
    EXPECT_EQ(d->m_giftCells[2]->m_cLabel->text(), "600");

    // Activity 20: row 2's claim names the page.
    ASSERT_TRUE(tapTab(*d, "20"));
    ASSERT_TRUE(run([&] { return d->m_sCurGiftKey == "20"; }));
    EXPECT_EQ(d->m_giftCells[1]->m_cLabel->text(), "累计消费2000元宝");
    ASSERT_TRUE(tap(*d->m_giftCells[1]->m_cGetBtn));
    ASSERT_TRUE(recorded("Wonderful_RepeatCash_and_Cost(YunWonderfulDailog`20,2,20)"));
    ASSERT_TRUE(run([&] { return d->m_giftCells[1]->m_cGotLabel->visible(); }));

    // Rank: place 3 held by Zuz with its button, place 2 nobody's and claimed, markup as text.
    ASSERT_TRUE(tapTab(*d, "4"));
    ASSERT_TRUE(recorded("Wonderful_Haoli(YunWonderfulDailog`3,0,4)"));
    ASSERT_TRUE(run([&] { return d->m_rankCells.size() == 4 && d->m_rankCells[0]->parent(); }));
    const auto places = d->m_rankCells;
    EXPECT_EQ(places[0]->y(), 0);
    EXPECT_EQ(places[0]->m_cRank->text(), "3");
    EXPECT_EQ(places[0]->m_cName->text(), "Zuz");
    EXPECT_TRUE(places[0]->m_cGetBtn->visible());
    EXPECT_EQ(places[1]->y(), 112);
    EXPECT_EQ(places[1]->m_cName->text(), "虚位以待");
    EXPECT_TRUE(places[1]->m_cGotLabel->visible());
    EXPECT_EQ(places[2]->m_cName->text(), starling::text::HtmlText::escape("<font size='40'>X"));
    EXPECT_EQ(places[3]->m_cName->text(), "[S2]Ada");
    ASSERT_TRUE(tap(*places[0]->m_cGetBtn));
    ASSERT_TRUE(recorded("Wonderful_Haoli(YunWonderfulDailog`3,3,4)"));
    ASSERT_TRUE(run([&] { return places[0]->m_cGotLabel->visible(); }));

    // Whole-people: tab 5 asks its page, then the time; row 1 claims on 5; 2 then 3 reuse the rows.
    ASSERT_TRUE(tapTab(*d, "5"));
    ASSERT_TRUE(recorded("Wonderful_Wholepeople(YunWonderfulDailog`2,0,5)"));
    ASSERT_TRUE(recorded("Wonderful_shengyushijian(YunWonderfulDailog`98,5)"));
    const auto all = calls();
    const auto open5 = std::find(all.begin(), all.end(), "Wonderful_Wholepeople(YunWonderfulDailog`2,0,5)");
    EXPECT_NE(std::find(open5, all.end(), "Wonderful_shengyushijian(YunWonderfulDailog`98,5)"), all.end());
    ASSERT_TRUE(run([&] { return d->m_sCurGiftKey == "5"; }));
    ASSERT_TRUE(tap(*d->m_giftCells[0]->m_cGetBtn));
    ASSERT_TRUE(recorded("Wonderful_Wholepeople(YunWonderfulDailog`2,1,5)"));
    ASSERT_TRUE(tapTab(*d, "2"));
    ASSERT_TRUE(run([&] { return d->m_sCurGiftKey == "2"; }));
    const auto made = d->m_giftCells;
    d->getTouchSheet(75)->getContents()->setY(-50);
    ASSERT_TRUE(tapTab(*d, "3"));
    ASSERT_TRUE(run([&] { return d->m_sCurGiftKey == "3"; }));
    EXPECT_EQ(d->m_giftCells, made);
    EXPECT_EQ(d->getTouchSheet(75)->getContents()->y(), 0);
    ASSERT_TRUE(tap(*d->m_giftCells[0]->m_cGetBtn));
    ASSERT_TRUE(recorded("Wonderful_Wholepeople(YunWonderfulDailog`2,1,3)"));
}

// The kit's goods: 8550 in stock once, 8551 sold out; two recipes of which the materials cover
// one at a time; the gift bag of 8550 and 8551.
TEST_F(WonderfulEndToEnd, RushPurchaseExchangeAndGiftBag) {
    enter();
    ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
    auto d = YunWonderfulDailog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 14; }));
    // The item cells of a panel, in order.
    auto boxes = [](const std::shared_ptr<component::K3Panel>& p) {
        std::vector<std::shared_ptr<ui::item::itembox>> out;
        for (int i = 0; p && i < p->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i))) out.push_back(c);
        return out;
    };
    auto box = [&](const std::shared_ptr<component::K3Panel>& p) {
        const auto all = boxes(p);
        return all.empty() ? nullptr : all[0];
    };

    ASSERT_TRUE(tapTab(*d, "7"));
    ASSERT_TRUE(recorded("Wonderful_xianshiqianggou(YunWonderfulDailog`7,0)"));
    ASSERT_TRUE(run([&] { return d->m_rushPurchaseCells.size() == 2; }));
    const auto goods = d->m_rushPurchaseCells;
    EXPECT_EQ(goods[1]->y(), 112);
    ASSERT_TRUE(box(goods[0]->m_cItemPanel));
    EXPECT_EQ(box(goods[0]->m_cItemPanel)->m_nItemId, 8550);
    EXPECT_EQ(goods[0]->m_cNameLabel->text(), "限购礼盒");
    EXPECT_EQ(goods[0]->m_cMoneyLabel->text(), "500");
    EXPECT_EQ(box(goods[1]->m_cItemPanel)->getCount(), 10);
    EXPECT_EQ(goods[0]->m_cBuyBtn->getImageURL(), "wonderful_btn1");
    EXPECT_TRUE(goods[0]->m_cBuyBtn->touchable());
    EXPECT_EQ(goods[0]->m_cBuyBtn->textColor(), 0xffffccu);
    EXPECT_EQ(goods[1]->m_cBuyBtn->getImageURL(), "wonderful_btnGray1");
    EXPECT_FALSE(goods[1]->m_cBuyBtn->touchable());
    EXPECT_EQ(goods[1]->m_cBuyBtn->textColor(), 0x999999u);
    // The last one bought: the server's states-only answer greys the same row.
    ASSERT_TRUE(tap(*goods[0]->m_cBuyBtn));
    ASSERT_TRUE(recorded("Wonderful_xianshiqianggou(YunWonderfulDailog`7,1)"));
    ASSERT_TRUE(run([&] { return !goods[0]->m_cBuyBtn->touchable(); }));
    EXPECT_EQ(goods[0]->m_cBuyBtn->getImageURL(), "wonderful_btnGray1");
    EXPECT_EQ(d->m_rushPurchaseCells, goods);
    EXPECT_EQ(events->goodsState("YunWonderfulDailog", "7", 1), 1);

    ASSERT_TRUE(tapTab(*d, "11"));
    ASSERT_TRUE(recorded("Wonderful_duihuan_system(YunWonderfulDailog`11,0)"));
    ASSERT_TRUE(run([&] { return d->m_exchangeCells.size() == 2; }));
    const auto recipes = d->m_exchangeCells;
    ASSERT_EQ(boxes(recipes[0]->m_cConsume).size(), 2u);
    EXPECT_EQ(boxes(recipes[0]->m_cConsume)[1]->x(), 91);
    EXPECT_EQ(box(recipes[0]->m_cAwards)->m_nItemId, 8554);
    EXPECT_TRUE(recipes[0]->m_cGetBtn->touchable());
    EXPECT_TRUE(recipes[1]->m_cGetBtn->touchable());
    // One exchange uses the materials up: both recipes spent.
    ASSERT_TRUE(tap(*recipes[0]->m_cGetBtn));
    ASSERT_TRUE(recorded("Wonderful_duihuan_system(YunWonderfulDailog`11,1)"));
    ASSERT_TRUE(run([&] { return !recipes[0]->m_cGetBtn->touchable() && !recipes[1]->m_cGetBtn->touchable(); }));
    EXPECT_EQ(d->m_exchangeCells, recipes);

    ASSERT_TRUE(tapTab(*d, "9"));
    ASSERT_TRUE(recorded("Wonderful_QuanmingLibao(YunWonderfulDailog`9,0)"));
    const auto bag = d->getPanel(66);
    ASSERT_TRUE(run([&] { return boxes(bag).size() == 2; }));
    EXPECT_EQ(boxes(bag)[1]->x(), 101);
    EXPECT_TRUE(d->getButton(67)->visible());
    ASSERT_TRUE(tap(*d->getButton(67)));
    ASSERT_TRUE(recorded("Wonderful_QuanmingLibao(YunWonderfulDailog`9,1)"));
    ASSERT_TRUE(run([&] { return d->getLabel(68)->visible(); }));
    EXPECT_FALSE(d->getButton(67)->visible());
    EXPECT_EQ(boxes(bag).size(), 2u);

    // Reopened: the opening answers carry the rows again, drawn with the server's states.
    ASSERT_TRUE(tap(*d->getCloseBtn()));
    ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
    d = YunWonderfulDailog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 14; }));
    ASSERT_TRUE(tapTab(*d, "7"));
    ASSERT_TRUE(run([&] { return d->m_rushPurchaseCells.size() == 2; }));
    EXPECT_FALSE(d->m_rushPurchaseCells[0]->m_cBuyBtn->touchable());
}

TEST_F(WonderfulEndToEnd, MysteryShopBuysRefreshesAndStops) {
    enter();
    ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
    auto d = YunWonderfulDailog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 14; }));
    const std::string open = "Wonderful_huodong_shengmishangdian(YunWonderfulDailog`15,0)";
    const std::string dotCall = "Wonderful_shifoulingqu(YunWonderfulDailog`99)";
    // The call a given one is followed by, later in the record.
    const auto followedBy = [&](const std::string& call, const std::string& next) {
        const auto all = calls();
        const auto at = std::find(all.rbegin(), all.rend(), call);
        return at != all.rend() && std::find(all.rbegin(), at, next) != at;
    };
    const auto buyable = [](const ui::active::YunMysteryShopCell& c) {
        const auto& b = *c.m_cBuyBtn;
        return b.touchable() && b.m_BgName == "wonderful_btn1" && (b.textColor() & 0xFFFFFF) == 0xFFFFCC &&
               b.text() == starling::utils::BdfManager::globalText("btnText", 2);
    };
    const auto taken = [](const ui::active::YunMysteryShopCell& c) {
        const auto& b = *c.m_cBuyBtn;
        return !b.touchable() && b.m_BgName == "wonderful_btnGray1" && (b.textColor() & 0xFFFFFF) == 0x999999 &&
               b.text() == starling::utils::BdfManager::globalText("btnText", 3);
    };
    ASSERT_TRUE(tapTab(*d, "15"));
    ASSERT_TRUE(recorded(open));
    ASSERT_TRUE(run([&] { return d->m_shopCells.size() == 2; }));
    auto cells = d->m_shopCells;
    EXPECT_EQ(cells[0]->x(), 0);
    EXPECT_EQ(cells[0]->y(), 0);
    EXPECT_EQ(cells[1]->x(), 320);
    EXPECT_EQ(cells[1]->y(), 0);
    EXPECT_EQ(cells[0]->m_cItem->getStitem()->dwBaseID, 8600);
    EXPECT_EQ(cells[0]->m_cItem->getCount(), 1);
    EXPECT_EQ(cells[0]->m_cItem->getStitem()->btBinding, 1);
    EXPECT_EQ(cells[1]->m_cItem->getStitem()->dwBaseID, 8601);
    EXPECT_EQ(cells[1]->m_cItem->getCount(), 5);
    EXPECT_TRUE(buyable(*cells[0]));
    EXPECT_TRUE(taken(*cells[1]));
    EXPECT_EQ(cells[0]->m_cMoneyLabel->text(), "100");
    EXPECT_EQ(cells[1]->m_cMoneyLabel->text(), "2000");
    EXPECT_EQ(d->getLabel(108)->text(), "<font color='#ffcc00'>每小时更换一次商品</font>");
    // An hour's count-down (a second may have passed), the label after it following its text.
    ASSERT_TRUE(run([&] { return !d->getLabel(105)->text().empty(); }));
    const std::string left = d->getLabel(105)->text();
    EXPECT_TRUE(left == "1小时0分0秒" || left.rfind("59分", 0) == 0) << left;
    const auto count = d->getLabel(105);
    EXPECT_DOUBLE_EQ(d->getLabel(106)->x(), count->x() + count->gettextBounds().width + 6);

    // Buying the first good: its call, then the dots; the answer greys it.
    ASSERT_TRUE(tap(*cells[0]->m_cBuyBtn));
    ASSERT_TRUE(recorded("Wonderful_huodong_shengmishangdian(YunWonderfulDailog`15,1)"));
    ASSERT_TRUE(run([&] { return taken(*cells[0]); }));
    EXPECT_TRUE(followedBy("Wonderful_huodong_shengmishangdian(YunWonderfulDailog`15,1)", dotCall));
    EXPECT_EQ(events->goodState("YunWonderfulDailog", "15", "1"), 2);
    EXPECT_EQ(d->m_shopCells, cells);

    // A refresh: its call, then the dots; the answer rebuilds the grid with three goods.
    ASSERT_TRUE(tap(*d->getButton(107)));
    ASSERT_TRUE(recorded("Wonderful_shenmishangdian_shuaxin(YunWonderfulDailog`15,0)"));
    ASSERT_TRUE(run([&] { return d->m_shopCells.size() == 3; }));
    EXPECT_TRUE(followedBy("Wonderful_shenmishangdian_shuaxin(YunWonderfulDailog`15,0)", dotCall));
    const std::pair<double, double> at[] = {{0, 0}, {320, 0}, {0, 182}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(d->m_shopCells[i]->x(), at[i].first) << i;
        EXPECT_EQ(d->m_shopCells[i]->y(), at[i].second) << i;
    }
    EXPECT_TRUE(taken(*d->m_shopCells[2]));

    // Closed and reopened: the grid is empty until an answer; a states-only one (a buy's) shows
    // the remembered goods.
    ASSERT_TRUE(tap(*d->getCloseBtn()));
    ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
    d = YunWonderfulDailog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 14; }));
    EXPECT_TRUE(d->m_shopCells.empty());
    ui::lua::LuaScript::sendLuaPack("Wonderful_huodong_shengmishangdian", "YunWonderfulDailog`15,3", 1, false, false);
    ASSERT_TRUE(run([&] { return d->m_shopCells.size() == 3; }));
    ASSERT_TRUE(run([&] { return taken(*d->m_shopCells[0]); }));
    EXPECT_EQ(d->m_shopCells[2]->m_cMoneyLabel->text(), "30");
    EXPECT_TRUE(d->shopCountingDown());

    // Activity 15 stops while tab 1 is shown: the grid empties and the count-down stops.
    EXPECT_EQ(d->m_cCurCell, d->m_cells.at("1"));
    events->stop("YunWonderfulDailog", "15");
    d->timeOver();
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 13; }));
    EXPECT_TRUE(d->m_shopCells.empty());
    EXPECT_FALSE(d->shopCountingDown());
}

TEST_F(WonderfulEndToEnd, WheelDrawSpinsAnnouncesAndAddsTheOwnLine) {
    enter();
    ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
    const auto d = YunWonderfulDailog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 14; }));
    ASSERT_TRUE(tapTab(*d, "17"));
    ASSERT_TRUE(recorded("Wonderful_zhuanpan_sys(YunWonderfulDailog`17,0)"));
    const auto& page = *d->m_turnPage;
    const auto list = d->getListBox(119);
    ASSERT_TRUE(run([&] { return page.m_turnItems.size() == 8 && page.m_turnItems[1]->m_nItemId == 8651; }));
    const int prizes[] = {8650, 8651, 7002, 8651, 7001, 7002, 8651, 7003};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(page.m_turnItems[i]->m_nItemId, prizes[i]);
        EXPECT_DOUBLE_EQ(page.m_turnItems[i]->scaleX(), 60.0 / 83);
    }
    auto text = [](int n) { return starling::utils::BdfManager::globalText("active", n); };
    EXPECT_EQ(d->getLabel(131)->text(), "5");
    EXPECT_EQ(d->getLabel(132)->text(), starling::utils::sprintf(text(7), "0", "0"));
    EXPECT_FALSE(d->getComponent(124)->visible());
    EXPECT_TRUE(d->getComponent(127)->visible());
    ASSERT_EQ(list->comCount(), 3);

    testsupport::clearShownNotices();
    ASSERT_TRUE(tap(*d->getButton(128)));
    ASSERT_TRUE(recorded("Wonderful_zhuanpan_sys(YunWonderfulDailog`18,1)"));
    ASSERT_TRUE(run([&] { return page.m_cTurntable->isRuning(); }));
    EXPECT_EQ(d->getLabel(131)->text(), "4");
    // Pressed during the spin: nothing more is sent.
    ASSERT_TRUE(tap(*d->getButton(128)));
    ASSERT_TRUE(run([&] { return !page.m_cTurntable->isRuning(); }));
    EXPECT_EQ(events->wheelDraws("YunWonderfulDailog", "17"), (std::vector<int>{3}));
    EXPECT_EQ(testsupport::shownNotices(),
              (std::vector<std::string>{starling::utils::sprintf(text(10), "50转盘元宝袋")}));
    ASSERT_EQ(list->comCount(), 4);
    const auto own = std::dynamic_pointer_cast<ui::active::YunRecordCell>(list->getcom(3));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->m_cLabel->text(), starling::utils::sprintf(text(8), starling::text::HtmlText::escape(Game::mainPlayer()->m_szName()),
                                                              "50", "转盘元宝袋"));
    // Four lines do not fit: the list moves so that the last one ends at its bottom.
    ASSERT_TRUE(run([&] { return list->getContents()->y() == int(list->height() - 4 * 30); }));
    // A press within 5000 ms of the last sends nothing either.
    settle(10);
    ASSERT_TRUE(tap(*d->getButton(128)));
    settle(20);
    const auto all = calls();
    EXPECT_EQ(std::count(all.begin(), all.end(), "Wonderful_zhuanpan_sys(YunWonderfulDailog`18,1)"), 1);
}

// ---- the entry pages and the recharge jump ----

class WonderfulEntryEndToEnd : public WonderfulEndToEnd {
protected:
    // The window open on the activity's tab.
    std::shared_ptr<YunWonderfulDailog> openOn(const std::string& id) {
        ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
        auto d = YunWonderfulDailog::instance();
        EXPECT_TRUE(d);
        if (!d || !run([&] { return d->m_cells.contains(id); })) return nullptr;
        EXPECT_TRUE(tapTab(*d, id));
        EXPECT_TRUE(recorded("Wonderful_shengyushijian(YunWonderfulDailog`98," + id + ")"));
        return d;
    }
    static std::vector<std::string> notices() { return testsupport::shownNotices(); }
    // A stage onto the map's cell (5, 5).
    void stageOn(std::int32_t map, std::uint32_t file) {
        devserver::StageEntry s;
        s.mapId = map;
        s.fileId = file;
        s.x = 5;
        s.y = 5;
        worldService->sendStage(s);
    }
};

TEST_F(WonderfulEntryEndToEnd, ThePartyButtonClosesThenEntersAndWithTheSwitchTheMineFollows) {
    extraMaps.push_back(assetkit::MapWriter::fromSource(rt::readFileText(maptest::sourceDir() + "/assets/maps/2.txt", 1 << 20)));
    enter();
    events->enterMap([this](std::int32_t map, std::uint32_t file) { stageOn(map, file); });
    auto d = openOn("14");
    ASSERT_TRUE(d);
    // Selected again after another tab: still one listener, so one call for the tap.
    ASSERT_TRUE(tapTab(*d, "1"));
    ASSERT_TRUE(tapTab(*d, "14"));
    ASSERT_TRUE(tap(*d->getButton(102)));
    EXPECT_FALSE(YunWonderfulDailog::instance());
    d.reset();
    ASSERT_TRUE(recorded("Wonderful_shuaguai_enter()"));
    const auto all = calls();
    const auto closed = std::find(all.begin(), all.end(), "Wonderful_shifoulingqu()");
    const auto entered = std::find(all.begin(), all.end(), "Wonderful_shuaguai_enter()");
    EXPECT_LT(closed, entered);
    EXPECT_EQ(events->entered(), std::vector<std::string>{"Wonderful_shuaguai_enter()"});
    ASSERT_TRUE(run([&] { return gm->m_nMapFileID == 2 && !gamemap::boIsChangeMap; }, 6000));
    EXPECT_EQ(gm->m_nMapID, 102);
}

TEST_F(WonderfulEntryEndToEnd, TheTreasureButtonOpensTheTreasureWindowOnlyOnceItsFunctionIsOpen) {
    layouts.insert(layouts.end(), {"treasuredialog", "treasure2dialog", "itemshowpanel"});
    enter();
    auto d = openOn("16");
    ASSERT_TRUE(d);
    // Not yet open for the player: the treasure's notice; the window stays and nothing opens.
    ui::control::getme()->openBtnindexLst = {};
    testsupport::clearShownNotices();
    ASSERT_TRUE(tap(*d->getButton(24)));
    EXPECT_EQ(notices(), std::vector<std::string>{"等级不足，功能尚未开启"});
    EXPECT_EQ(YunWonderfulDailog::instance(), d);
    EXPECT_FALSE(ui::treasure::treasuredialog::instance());
    // Open (function key "4" as the server's open list gives it): the treasure window behind
    // the cover, this window closed.
    ui::control::getme()->openBtnindexLst = {"4"};
    ASSERT_TRUE(tap(*d->getButton(24)));
    EXPECT_FALSE(YunWonderfulDailog::instance());
    EXPECT_TRUE(ui::treasure::treasuredialog::instance());
    EXPECT_TRUE(ui::control::showBGPanel);
    ASSERT_TRUE(recorded("cangbaoge_getrecord(treasuredialog`7)"));
    if (auto t = ui::treasure::treasuredialog::instance()) t->Close();
}

TEST_F(WonderfulEntryEndToEnd, TheWheelsChargeButtonOpensTheRechargeWindowExceptOnTheCrossServerMap) {
    layouts.push_back("ui_chong");
    auto cross = maptest::kitMap(71, 12, 10);
    cross.mapId = 3101;
    extraMaps.push_back(cross);
    enter();
    auto d = openOn("17");
    ASSERT_TRUE(d);
    ASSERT_TRUE(tap(*d->getButton(125)));
    EXPECT_FALSE(YunWonderfulDailog::instance());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
    EXPECT_TRUE(ui::control::showBGPanel);
    ASSERT_TRUE(recorded("chongzhitubiao_jilu(ChongZhiDialog`1)"));
    ui::mall::ChongZhiDialog::instance()->Close();

    stageOn(3101, 71);
    ASSERT_TRUE(run([&] { return gm->m_nMapID == 3101 && !gamemap::boIsChangeMap; }, 6000));
    d = openOn("17");
    ASSERT_TRUE(d);
    testsupport::clearShownNotices();
    ASSERT_TRUE(tap(*d->getButton(125)));
    EXPECT_FALSE(YunWonderfulDailog::instance());
    EXPECT_EQ(notices(), std::vector<std::string>{"跨服地图无法充值！"});
    EXPECT_FALSE(ui::mall::ChongZhiDialog::instance());
}

TEST_F(WonderfulEntryEndToEnd, ARechargeWindowThatCannotBeBuiltAlertsAndTakesTheCoverAway) {
    // The recharge window's layout is not shipped: its build throws.
    enter();
    auto d = openOn("17");
    ASSERT_TRUE(d);
    ASSERT_TRUE(tap(*d->getButton(125)));
    EXPECT_FALSE(YunWonderfulDailog::instance());
    EXPECT_FALSE(ui::mall::ChongZhiDialog::instance());
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, starling::utils::BdfManager::globalText("system", 213));
    EXPECT_FALSE(ui::control::showBGPanel);
    ui::alertdialogmanager::cancel();
}

}  // namespace
