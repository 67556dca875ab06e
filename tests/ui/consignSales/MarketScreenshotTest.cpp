// Pictures of the market on the headless stage with the sample world's kit: the buy page with a
// selected offer, the sell page with an item chosen, and the shelf.
#include <gtest/gtest.h>

#include "starling/events/Event.h"
#include "ui/consignSales/MarketFixture.h"

namespace markettest {
namespace {

using MarketScreenshot = Market;

std::vector<MarketOffer> sampleOffers(bool own) {
    std::vector<MarketOffer> out;
    for (const auto& o : sampleMarket().offers)
        if (o.own == own && out.size() < 5) out.push_back(o);
    return out;
}

TEST_F(MarketScreenshot, TheBuyPageWithASelectedOffer) {
    auto d = open();
    ASSERT_TRUE(d);
    receiveList(11, 0, 0, sampleOffers(false));
    tap(*d->m_buyCells[2]);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("market_buy_selected"));
}

TEST_F(MarketScreenshot, TheSellPageWithAnItemChosen) {
    ui::bag::addItem(bagItem(8904, 3, 89041));
    ui::bag::addItem(bagItem(8902, 1, 89021));
    auto d = open();
    ASSERT_TRUE(d);
    selectPage(*d, 1);
    tap(*d->m_items[0]);
    d->getEdit(ConsignSalesDialog::kPriceEdit)->setText("10");
    d->getEdit(ConsignSalesDialog::kPriceEdit)->dispatchEventWith(starling::events::Event::CHANGE);
    d->getButton(83)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    stage.frames(10);
    EXPECT_TRUE(stage.matchesReference("market_sell_chosen"));
}

TEST_F(MarketScreenshot, TheShelf) {
    auto d = open();
    ASSERT_TRUE(d);
    selectPage(*d, 2);
    receiveList(2, 0, 1, sampleOffers(true));
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("market_shelf"));
}

}  // namespace
}  // namespace markettest
