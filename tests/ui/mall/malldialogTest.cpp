// The shop window on the headless stage with the kit's layout, texts and the sample mall: opening
// by the server's command, the tabs and their categories, the grid's cells and their pool, the
// wallet, the buy panel's count (buttons, slider drag with synthetic touches, typed count), the
// purchase request as the test server reads it, and the way to the recharge window.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "gamemap.h"
#include "rt/FocusEvent.h"
#include "starling/events/Event.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/mall/GoldRefEvent.h"
#include "ui/mall/ShopFixture.h"

namespace {

using shoptest::cellIds;
using shoptest::cells;
using shoptest::Shop;
using ui::mall::malldialog;
using ui::mall::mallitemcell;

std::string label(const malldialog& d, int id) { return d.getLabel(id)->text(); }

void pressButton(const std::shared_ptr<component::K3Button>& b) {
    ASSERT_TRUE(b);
    b->onClick();
}

// The item cells a panel holds.
int itemCells(const component::K3Panel& p) {
    int n = 0;
    for (int i = 0; i < p.numChildren(); ++i) n += std::dynamic_pointer_cast<ui::item::itembox>(p.getChildAt(i)) != nullptr;
    return n;
}

void focusIn(malldialog& d) { d.m_cEdit->dispatchEvent(std::make_shared<rt::FocusEvent>(rt::FocusEvent::FOCUS_IN)); }

TEST_F(Shop, TheCommandOpensTheShopOnceBehindTheCoverOnCategoryOneWithTheWallet) {
    auto d = open();
    ASSERT_TRUE(d);
    EXPECT_TRUE(ui::control::showBGPanel);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->tabtyep, 1);
    EXPECT_EQ(cellIds(*d), (std::vector<uint32_t>{7401, 7402, 7403, 7404}));
    EXPECT_EQ(label(*d, malldialog::kGoldLabel), "15800");
    EXPECT_EQ(label(*d, malldialog::kMoneyLabel), "120");
    EXPECT_EQ(label(*d, malldialog::kBindMoneyLabel), "30");
    EXPECT_EQ(label(*d, malldialog::kBindGoldLabel), "2600");
    EXPECT_FALSE(d->m_cItemBuyPanel->visible());

    // The command again changes nothing.
    d->getTouchSheet(malldialog::kSheet)->getContents()->setY(-40);
    ui::lua::LuaScript::script("opendialog`malldialog");
    EXPECT_EQ(malldialog::instance(), d);
    EXPECT_EQ(cellsMade.count(), 4u);
    EXPECT_EQ(d->getTouchSheet(malldialog::kSheet)->getContents()->y(), -40);

    // The tabs and their categories; a tab hides the buy panel.
    struct Tab {
        int id;
        int category;
        std::vector<uint32_t> ids;
    };
    for (const Tab& t : {Tab{56, 3, {7407, 7408, 7499}}, Tab{57, 2, {7405, 7406, 7401}}, Tab{58, 4, {7409, 7410}},
                         Tab{55, 1, {7401, 7402, 7403, 7404}}}) {
        SCOPED_TRACE(t.id);
        d->m_cItemBuyPanel->setVisible(true);
        press(*d->getButton(t.id));
        EXPECT_EQ(d->tabtyep, t.category);
        EXPECT_EQ(cellIds(*d), t.ids);
        EXPECT_FALSE(d->m_cItemBuyPanel->visible());
    }
}

TEST_F(Shop, CellsShowTheirEntryThreeToARow) {
    auto d = open();
    const auto shown = cells(*d);
    ASSERT_EQ(shown.size(), 4u);
    // 7402: five pieces a unit, gold.
    const auto& c = shown[1];
    const auto base = mydb_gamecfg::mydb_item_base_map_get(7402);
    ASSERT_TRUE(base);
    EXPECT_EQ(c->m_cName->text(), base->name);
    EXPECT_EQ(c->m_cName->textColor(), base->namecolor);
    EXPECT_EQ(c->m_cPrice->text(), "250");
    ASSERT_TRUE(c->m_cItem);
    EXPECT_EQ(c->m_cItem->parent(), c->m_cItemPanel.get());
    EXPECT_EQ(itemCells(*c->m_cItemPanel), 1);
    EXPECT_EQ(c->m_cItem->m_nItemId, 7402);
    EXPECT_EQ(c->m_cItem->getCount(), 5);
    EXPECT_FALSE(c->m_cItem->isShowOpera);
    EXPECT_EQ(c->m_cItem->Type(), ui::item::itembox::kDefaultType);
    EXPECT_EQ(c->x(), 337);
    EXPECT_EQ(c->y(), 0);
    EXPECT_EQ(shown[3]->x(), 19);
    EXPECT_EQ(shown[3]->y(), 163);

    // An entry without an item row keeps the name label as the template has it.
    press(*d->getButton(56));
    const auto third = cells(*d).at(2);
    EXPECT_EQ(third->data.get("dwItemid").toUint(), 7499u);
    EXPECT_EQ(third->m_cName->text(), d->getPanel(malldialog::kCellTemplate)->getLabel(mallitemcell::kNameLabel)->text());
    EXPECT_EQ(third->m_cPrice->text(), "10");

    // A cell shown again holds one item cell, the new one.
    c->setInfo(ui::mall::MallAllDatas::getitemsBytype(1).get(0));
    EXPECT_EQ(itemCells(*c->m_cItemPanel), 1);
    EXPECT_EQ(c->m_cItem->m_nItemId, 7401);

    // Twelve entries of one category: the eleventh in the fourth row, second column.
    std::vector<devserver::MallEntry> many;
    for (uint32_t i = 0; i < 12; ++i) many.push_back({7401 + i % 10, false, 10 + i, 1, 1, 1});
    shoptest::receiveList(many);
    press(*d->getButton(55));
    const auto grid = cells(*d);
    ASSERT_EQ(grid.size(), 12u);
    EXPECT_EQ(grid[10]->x(), 337);
    EXPECT_EQ(grid[10]->y(), 489);
    EXPECT_EQ(grid[10]->m_cPrice->text(), "20");
    EXPECT_EQ(grid[11]->x(), 655);
}

TEST_F(Shop, TabsReuseTheirCellsBlankAndMakeOnlyUpToTheLargestCategory) {
    auto d = open();
    EXPECT_EQ(cellsMade.count(), 4u);
    const auto first = cells(*d);
    press(*d->getButton(56));  // category 3: three cells, taken from the pool's front
    EXPECT_EQ(cellsMade.count(), 4u);
    const auto three = cells(*d);
    ASSERT_EQ(three.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(three[i], first[i]);
    ASSERT_EQ(d->mCellPool.size(), 1u);
    const auto spare = d->mCellPool.front();
    EXPECT_EQ(spare, first[3]);
    EXPECT_TRUE(spare->data.isNull());
    EXPECT_FALSE(spare->m_cItem);
    EXPECT_EQ(itemCells(*spare->m_cItemPanel), 0);
    EXPECT_EQ(spare->m_cPrice->text(), d->getPanel(malldialog::kCellTemplate)->getLabel(mallitemcell::kPriceLabel)->text());
    press(*d->getButton(55));
    EXPECT_EQ(cellsMade.count(), 4u);
    EXPECT_TRUE(d->mCellPool.empty());
    EXPECT_EQ(cellIds(*d), (std::vector<uint32_t>{7401, 7402, 7403, 7404}));
    // An empty list: every tab is empty, and the cells wait in the pool.
    shoptest::receiveList({});
    press(*d->getButton(57));
    EXPECT_TRUE(cells(*d).empty());
    EXPECT_EQ(d->mCellPool.size(), 4u);

    // Closing disposes the pooled cells and stops listening to the wallet.
    auto hud = ui::control::getme();
    const rt::Function listener = rt::fn(d.get(), &malldialog::onRefGolds);
    EXPECT_TRUE(hud->hasEventListener(ui::mall::GoldRefEvent::REF_GOLDEVENT, listener));
    d->Close();
    EXPECT_FALSE(hud->hasEventListener(ui::mall::GoldRefEvent::REF_GOLDEVENT, listener));
    EXPECT_TRUE(spare->isDisposed());
    hud->dispatchEventWith(ui::mall::GoldRefEvent::REF_GOLDEVENT);
    // The next one starts on category 1 again.
    shoptest::receiveList(shoptest::sampleMall().entries);
    EXPECT_EQ(open()->tabtyep, 1);
}

TEST_F(Shop, AWalletRefreshRedrawsTheFourFigures) {
    auto d = open();
    const auto& mp = Game::mainPlayer();
    mp->set_m_dwGold(4294967295u);
    mp->set_m_dwMoney(7);
    mp->set_m_dwBindMoney(8);
    mp->set_m_dwBindGold(9);
    EXPECT_EQ(label(*d, malldialog::kGoldLabel), "15800") << "only the event redraws";
    ui::control::getme()->dispatchEventWith(ui::mall::GoldRefEvent::REF_GOLDEVENT);
    EXPECT_EQ(label(*d, malldialog::kGoldLabel), "4294967295");
    EXPECT_EQ(label(*d, malldialog::kMoneyLabel), "7");
    EXPECT_EQ(label(*d, malldialog::kBindMoneyLabel), "8");
    EXPECT_EQ(label(*d, malldialog::kBindGoldLabel), "9");
}

TEST_F(Shop, ABuyOpensThePanelAtOneAndPlusTwiceBuysThree) {
    auto d = open();
    const auto entry = cells(*d).at(1);  // 7402, 250 gold, five pieces
    press(*entry->getButton(mallitemcell::kBuyBtn));
    ASSERT_TRUE(d->m_cItemBuyPanel->visible());
    EXPECT_EQ(d->_buyCount(), 1);
    EXPECT_EQ(d->m_cEdit->text(), "1");
    EXPECT_EQ(d->m_cAllBtn->x(), static_cast<int>(d->knobLower()));
    EXPECT_EQ(label(*d, malldialog::kTotalLabel), "250");
    EXPECT_EQ(d->m_cItem->m_nItemId, 7402);
    EXPECT_EQ(d->m_cItem->getCount(), 5);
    EXPECT_EQ(label(*d, malldialog::kBuyNameLabel), d->m_cItem->showname());
    EXPECT_EQ(d->getLabel(malldialog::kBuyNameLabel)->textColor(), mydb_gamecfg::mydb_item_base_map_get(7402)->namecolor);
    // The total's group is centred in the panel.
    const auto group = d->getPanel(malldialog::kTotalGroup);
    const auto total = d->getLabel(malldialog::kTotalLabel);
    EXPECT_DOUBLE_EQ(group->width(), total->x() + total->width());
    EXPECT_DOUBLE_EQ(group->x(), (d->m_cItemBuyPanel->width() - group->width()) * 0.5);

    press(*d->getButton(malldialog::kPlusBtn));
    press(*d->getButton(malldialog::kPlusBtn));
    EXPECT_EQ(d->_buyCount(), 3);
    EXPECT_EQ(d->m_cEdit->text(), "3");
    EXPECT_EQ(label(*d, malldialog::kTotalLabel), "750");
    EXPECT_TRUE(sent.empty());
    press(*d->getButton(malldialog::kBuyBtn));
    const auto bought = purchases();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].item, 7402u);
    EXPECT_EQ(bought[0].count, 3);
    EXPECT_EQ(bought[0].type, 1);
    EXPECT_EQ(bought[0].cost, 1);
    EXPECT_FALSE(d->m_cItemBuyPanel->visible());

    // The close button of the panel hides it.
    press(*entry->getButton(mallitemcell::kBuyBtn));
    press(*d->getButton(malldialog::kBuyCloseBtn));
    EXPECT_FALSE(d->m_cItemBuyPanel->visible());
}

TEST_F(Shop, TheCountKeepsItsLimitsAndTheEditIsSentAsTyped) {
    auto d = open();
    press(*cells(*d).at(0)->getButton(mallitemcell::kBuyBtn));
    const auto minus = d->getButton(malldialog::kMinusBtn), plus = d->getButton(malldialog::kPlusBtn);
    // Minus at 1 keeps 1.
    pressButton(minus);
    EXPECT_EQ(d->_buyCount(), 1);
    EXPECT_EQ(d->m_cEdit->text(), "1");
    // Plus at 100 keeps 100.
    d->changeNumbertoButton(100);
    pressButton(plus);
    EXPECT_EQ(d->_buyCount(), 100);
    EXPECT_EQ(d->m_cEdit->text(), "100");
    EXPECT_EQ(label(*d, malldialog::kTotalLabel), "10000");

    // A typed count reaches the slider when the edit next gains the focus.
    d->m_cEdit->setText("37");
    EXPECT_EQ(d->_buyCount(), 100);
    focusIn(*d);
    EXPECT_EQ(d->_buyCount(), 37);
    EXPECT_DOUBLE_EQ(d->m_cAllBR->value(), 37);
    // Typed numbers outside 1..100 are clamped on focus, and sent as typed without it.
    struct Typed {
        std::string text;
        bool focus;
        int32_t sent;
        int count;
    };
    for (const Typed& t : {Typed{"", false, 0, 37}, Typed{"9999", false, 9999, 37}, Typed{"0", true, 1, 1},
                           Typed{"250", true, 100, 100}, Typed{"", true, 1, 1}}) {
        SCOPED_TRACE(t.text + (t.focus ? " focused" : ""));
        press(*cells(*d).at(0)->getButton(mallitemcell::kBuyBtn));
        d->changeNumbertoButton(37);
        d->m_cEdit->setText(t.text);
        if (t.focus) focusIn(*d);
        EXPECT_EQ(d->_buyCount(), t.count);
        sent.clear();
        pressButton(d->getButton(malldialog::kBuyBtn));
        ASSERT_EQ(purchases().size(), 1u);
        EXPECT_EQ(purchases()[0].count, t.sent);
    }
}

TEST_F(Shop, TheKnobFollowsTheCountBetweenItsStops) {
    auto d = open();
    press(*cells(*d).at(0)->getButton(mallitemcell::kBuyBtn));
    const auto& knob = d->m_cAllBtn;
    const auto& track = d->m_cAllBR;
    const double lower = track->x() + track->width() / 100 - knob->width() / 2;
    const double upper = track->x() + track->width() - knob->width() / 2;
    EXPECT_DOUBLE_EQ(d->knobLower(), lower);
    EXPECT_DOUBLE_EQ(d->knobUpper(), upper);
    // At the left stop, between (where the slider's value puts it), at the right stop; numbers
    // beyond clamp first.
    enum Where { kLower, kBetween, kUpper };
    struct Case {
        int n;
        Where where;
    };
    for (const Case& c : {Case{1, kLower}, Case{-5, kLower}, Case{50, kBetween}, Case{100, kUpper}, Case{101, kUpper}}) {
        SCOPED_TRACE(c.n);
        d->changeNumbertoButton(c.n);
        const int between = static_cast<int>(track->x() + track->getPositionWidth() - knob->width() / 2);
        const int expected = c.where == kLower ? static_cast<int>(lower) : c.where == kUpper ? static_cast<int>(upper) : between;
        EXPECT_EQ(knob->x(), expected);
    }
}

TEST_F(Shop, DraggingTheKnobToTheRightStopGivesOneHundredAndEndsTheDrag) {
    auto d = open();
    press(*cells(*d).at(0)->getButton(mallitemcell::kBuyBtn));
    const auto& knob = d->m_cAllBtn;
    const auto start = middle(*knob);
    stage.touch(1, "began", start.x, start.y);
    stage.frame();
    EXPECT_EQ(d->state, 1);
    const double x0 = knob->x();
    // Part way: the count follows the knob's middle over the track.
    stage.touch(1, "moved", start.x + 100, start.y);
    stage.frame();
    EXPECT_DOUBLE_EQ(knob->x(), x0 + 100);
    const double value = (knob->x() + knob->width() / 2 - d->m_cAllBR->x()) / d->m_cAllBR->width() * 100;
    EXPECT_EQ(d->_buyCount(), static_cast<int>(value));
    EXPECT_EQ(d->m_cEdit->text(), std::to_string(static_cast<int>(value)));
    // Past the right end: 100.
    stage.touch(1, "moved", start.x + 500, start.y);
    stage.frame();
    EXPECT_EQ(d->_buyCount(), 100);
    EXPECT_EQ(d->state, 1);
    // A further move there puts the knob on the stop and ends the drag.
    stage.touch(1, "moved", start.x + 510, start.y);
    stage.frame();
    EXPECT_DOUBLE_EQ(knob->x(), d->knobUpper());
    EXPECT_EQ(d->state, 0);
    EXPECT_EQ(d->_buyCount(), 100);
    stage.touch(1, "moved", start.x + 300, start.y);
    stage.frame();
    EXPECT_DOUBLE_EQ(knob->x(), d->knobUpper()) << "the drag has ended";
    stage.touch(1, "ended", start.x + 300, start.y);
    stage.frame();

    // A new drag to the left end: 1 and the knob on the left stop.
    const auto again = middle(*knob);
    stage.touch(2, "began", again.x, again.y);
    stage.frame();
    stage.touch(2, "moved", again.x - 600, again.y);
    stage.frame();
    EXPECT_EQ(d->_buyCount(), 1);
    stage.touch(2, "moved", again.x - 610, again.y);
    stage.frame();
    EXPECT_DOUBLE_EQ(knob->x(), d->knobLower());
    EXPECT_EQ(d->state, 0);
    stage.touch(2, "ended", again.x - 610, again.y);
    stage.frame();
}

TEST_F(Shop, AServerScriptsButtonOnTheShopLeavesTheKnobFollowingTheFingerOnce) {
    // The script's button brings the window a tap listener, and with it the component's own touch
    // handling at the window: that handling must stay the component's, not the knob's drag.
    auto d = open();
    ASSERT_TRUE(ui::lua::LuaScript::script("addcomtodialog`malldialog`68`K3Button`4,5,50,20`,,Go`fn$1^2"));
    press(*cells(*d).at(0)->getButton(mallitemcell::kBuyBtn));
    const auto& knob = d->m_cAllBtn;
    const auto start = middle(*knob);
    const double x0 = knob->x();
    stage.touch(1, "began", start.x, start.y);
    stage.frame();
    stage.touch(1, "moved", start.x + 100, start.y);
    stage.frame();
    EXPECT_DOUBLE_EQ(knob->x(), x0 + 100);
    stage.touch(1, "ended", start.x + 100, start.y);
    stage.frame();
}

TEST_F(Shop, TheTotalOfALargePriceDoesNotOverflow) {
    shoptest::receiveList({{7401, false, 4000000000u, 1, 1, 1}});
    auto d = open();
    press(*cells(*d).at(0)->getButton(mallitemcell::kBuyBtn));
    EXPECT_EQ(label(*d, malldialog::kTotalLabel), "4000000000");
    EXPECT_EQ(cells(*d).at(0)->m_cPrice->text(), "4000000000");
    d->changeNumbertoButton(100);
    EXPECT_EQ(label(*d, malldialog::kTotalLabel), "400000000000");
}

TEST_F(Shop, RechargeLeavesTheShopForTheRechargeWindowBehindTheCover) {
    auto d = open();
    press(*d->getButton(malldialog::kRechargeBtn));
    EXPECT_FALSE(malldialog::instance());
    EXPECT_TRUE(d->closed());
    auto recharge = ui::mall::ChongZhiDialog::instance();
    ASSERT_TRUE(recharge);
    EXPECT_TRUE(recharge->isVisible());
    EXPECT_TRUE(ui::control::showBGPanel);
    recharge->Close();
}

TEST_F(Shop, RechargeFromAShieldedMapIsRefusedByTheMap) {
    auto d = open();
    auto map = gamemap::getme();
    map->m_nMapID = 101;
    map->m_shieldFun = {"101"};
    press(*d->getButton(malldialog::kRechargeBtn));
    EXPECT_EQ(malldialog::instance(), d);
    EXPECT_FALSE(ui::mall::ChongZhiDialog::instance());
    EXPECT_TRUE(ui::control::showBGPanel);
}

TEST_F(Shop, TheCloseButtonClosesTheShopAndTheCover) {
    auto d = open();
    press(*d->getButton(malldialog::kCloseBtn));
    EXPECT_FALSE(malldialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
}

}  // namespace
