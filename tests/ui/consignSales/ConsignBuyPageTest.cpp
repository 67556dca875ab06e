// The market's buy page: the first search and the filters, the name search, the pages of offers
// and their page buttons, the remaining time, selecting and buying an offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MsgProc.h"
#include "network/Struct.h"
#include "rt/Error.h"
#include "starling/events/Event.h"
#include "starling/utils/sprintf.h"
#include "ui/consignSales/MarketFixture.h"

namespace markettest {
namespace {

using starling::events::Event;

void trigger(component::K3Component& c) { c.dispatchEventWith(Event::TRIGGERED, true); }

int visibleCells(const ConsignSalesDialog& d) {
    int n = 0;
    for (const auto& c : d.m_buyCells) n += c->isVisible() ? 1 : 0;
    return n;
}

TEST_F(Market, OpeningSearchesWithTheFirstTypeAndTheLastLevelAndAChosenFilterSearchesAgain) {
    auto d = open();
    ASSERT_TRUE(d);
    ASSERT_EQ(searches().size(), 1u);
    const auto first = searches()[0];
    EXPECT_EQ(first.name, "");
    EXPECT_EQ(first.type, 0);
    EXPECT_EQ(first.searchType, 1);
    EXPECT_EQ(first.blur, 1);
    // The last level entry is the default: 14 = wear 0 to 999, rebirth 0 to 99.
    EXPECT_EQ(std::vector<uint32_t>({first.minWear, first.maxWear, first.minRebirth, first.maxRebirth}),
              std::vector<uint32_t>({0, 999, 0, 99}));
    EXPECT_TRUE(d->getButton(5)->isSelected());

    // Another type button: the old one unselected, the new type searched.
    trigger(*d->getButton(6));
    EXPECT_FALSE(d->getButton(5)->isSelected());
    EXPECT_TRUE(d->getButton(6)->isSelected());
    ASSERT_EQ(searches().size(), 2u);
    EXPECT_EQ(searches()[1].type, 2);

    // The level list opens with the head and closes with an entry.
    const auto list = d->getPanel(ConsignSalesDialog::kLevelList);
    trigger(*d->getPanel(ConsignSalesDialog::kLevelHead));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(d->getPanel(ConsignSalesDialog::kLevelArrow)->getImageURL(), "consign_up");
    trigger(*d->getLabel(12));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(d->getPanel(ConsignSalesDialog::kLevelArrow)->getImageURL(), "consign_down");
    EXPECT_EQ(d->getLabel(ConsignSalesDialog::kLevelText)->text(), d->getLabel(12)->text());
    ASSERT_EQ(searches().size(), 3u);
    EXPECT_EQ(searches()[2].minWear, 41u);
    EXPECT_EQ(searches()[2].maxWear, 60u);
    EXPECT_EQ(searches()[2].type, 2);
    // The chosen entry again: the list closes, nothing is sent.
    trigger(*d->getPanel(ConsignSalesDialog::kLevelHead));
    trigger(*d->getLabel(12));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(searches().size(), 3u);
}

TEST_F(Market, TheNameSearchCarriesItsTextUntilItEnds) {
    auto d = open();
    ASSERT_TRUE(d);
    const auto edit = d->getEdit(ConsignSalesDialog::kSearchEdit);
    EXPECT_EQ(edit->MaxChar(), 9);
    // Ending a search never started only empties the text.
    edit->setText("战靴");
    trigger(*d->getButton(ConsignSalesDialog::kCloseSearchBtn));
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(searches().size(), 1u);
    // An empty text is no search.
    const size_t tips = notices().size();
    trigger(*d->getButton(ConsignSalesDialog::kSearchBtn));
    EXPECT_EQ(searches().size(), 1u);
    ASSERT_EQ(notices().size(), tips + 1);
    EXPECT_EQ(notices().back(), text("consign", 11));

    edit->setText("战靴");
    trigger(*d->getButton(ConsignSalesDialog::kSearchBtn));
    trigger(*d->getButton(ConsignSalesDialog::kRefreshBtn));
    trigger(*d->getButton(7));
    ASSERT_EQ(searches().size(), 4u);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(searches()[i].name, "战靴") << i;
    trigger(*d->getButton(ConsignSalesDialog::kCloseSearchBtn));
    ASSERT_EQ(searches().size(), 5u);
    EXPECT_EQ(searches()[4].name, "");
    EXPECT_EQ(searches()[4].type, 1);
    EXPECT_EQ(edit->text(), "");
}

TEST_F(Market, APageOfOffersSetsThePageButtonsAndAPageMoveWaitsForTheAnswer) {
    auto d = open();
    ASSERT_TRUE(d);
    const auto prev = d->getButton(ConsignSalesDialog::kPrevBtn);
    const auto next = d->getButton(ConsignSalesDialog::kNextBtn);
    struct Case {
        int32_t total, page;
        int offers;
        int shownPage;
        bool prev, next;
    };
    for (const Case& c : {Case{0, 0, 0, 1, false, false}, Case{5, 0, 5, 1, false, false},
                          Case{6, 0, 5, 1, false, true}, Case{13, 2, 3, 3, true, false},
                          Case{13, 1, 7, 2, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.total << " offers, page " << c.page);
        std::vector<MarketOffer> offers;
        for (int i = 0; i < c.offers; ++i) offers.push_back(offer(200 + i));
        receiveList(c.total, c.page, 0, offers);
        EXPECT_EQ(d->m_iBuyPage, c.shownPage);
        EXPECT_EQ(d->getLabel(ConsignSalesDialog::kPageLabel)->text(), std::to_string(c.shownPage));
        EXPECT_EQ(visibleCells(*d), std::min(c.offers, 5)) << "more than five show the first five";
        EXPECT_EQ(prev->touchable(), c.prev);
        EXPECT_EQ(next->touchable(), c.next);
        EXPECT_EQ(prev->getImageURL(), c.prev ? "consign_prevPage" : "consign_prevPageG");
        EXPECT_EQ(next->getImageURL(), c.next ? "consign_nextPage" : "consign_nextPageG");
    }

    // On page 3: previous asks page index 1, next index 3; the page on screen stays.
    receiveList(20, 2, 0, {offer(1)});
    trigger(*prev);
    trigger(*next);
    ASSERT_EQ(pages().size(), 2u);
    EXPECT_EQ(pages()[0].page, 1);
    EXPECT_EQ(pages()[0].type, 0);
    EXPECT_EQ(pages()[1].page, 3);
    EXPECT_EQ(d->m_iBuyPage, 3);
}

TEST_F(Market, AnOfferCellShowsPricePlusCommissionAndItsTimeLeft) {
    auto d = open();
    ASSERT_TRUE(d);
    receiveList(1, 0, 0, {offer(258, 8904, 3, 100, 5, 90061)});
    const auto& cell = d->m_buyCells[0];
    EXPECT_EQ(cell->m_iDwIndex, "258");
    EXPECT_EQ(cell->m_cNameLabel->text(), "寄售宝石");
    EXPECT_EQ(cell->m_cCountLabel->text(), "3");
    EXPECT_EQ(cell->m_cPriceLabel->text(), "105");
    EXPECT_EQ(cell->m_cTimeLabel->text(), "1天1小时1分钟");
    // The sum of two full prices is not cut to 32 bits.
    receiveList(1, 0, 0, {offer(259, 8904, 1, 4000000000u, 500000000u)});
    EXPECT_EQ(cell->m_cPriceLabel->text(), "4500000000");

    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case& c : {Case{59, ""}, Case{60, "1分钟"}, Case{3600, "1小时0分钟"}, Case{86400, "1天0小时0分钟"},
                          Case{90061, "1天1小时1分钟"}, Case{0, ""}})
        EXPECT_EQ(cell->formatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(Market, BuyingAsksWithTheSelectedCellsTextsAndSendsTheIndexOnly) {
    auto d = open();
    ASSERT_TRUE(d);
    receiveList(2, 0, 0, {offer(101, 8900, 1, 1200, 60), offer(102, 8904, 2, 90, 5)});
    // Nothing selected: a tip, no question.
    const size_t tips = notices().size();
    trigger(*d->getButton(ConsignSalesDialog::kBuyBtn));
    EXPECT_EQ(notices().size(), tips + 1);
    EXPECT_EQ(notices().back(), text("consign", 13));
    EXPECT_EQ(question(), "");

    const auto& a = d->m_buyCells[0];
    const auto& b = d->m_buyCells[1];
    tap(*a);
    EXPECT_TRUE(a->selected());
    EXPECT_EQ(a->getImageURL(), "consign_selBorder1_scale3");
    tap(*b);
    tap(*b);  // the selected cell again stays selected
    EXPECT_FALSE(a->selected());
    EXPECT_EQ(a->getImageURL(), "consign_border1_scale3");
    EXPECT_TRUE(b->selected());

    trigger(*d->getButton(ConsignSalesDialog::kBuyBtn));
    // Price 95 and count 2 as the cell shows them; the name in the item's colour.
    EXPECT_EQ(question(), starling::utils::sprintf(text("consign", 12), "95", "2", colourOf(8904), "寄售宝石"));
    ASSERT_TRUE(buys().empty());
    ui::alertdialogmanager::pressButton(1);
    ASSERT_EQ(buys().size(), 1u);
    EXPECT_EQ(buys()[0].index, 102u);
    EXPECT_EQ(buys()[0].gold, 0u);
    EXPECT_EQ(buys()[0].commission, 0u);
    EXPECT_EQ(searches().size(), 1u) << "no list request after a purchase";
    EXPECT_TRUE(pages().empty());

    // The next list forgets the selection.
    receiveList(1, 0, 0, {offer(101)});
    EXPECT_FALSE(b->selected());
    trigger(*d->getButton(ConsignSalesDialog::kBuyBtn));
    EXPECT_EQ(notices().back(), text("consign", 13));
}

TEST_F(Market, ListsWithoutTheWindowOrOfAnotherKindAreDroppedAndHelpClosesOnAnyOtherTap) {
    receiveList(3, 0, 0, {offer(1)});  // no window: dropped, none made
    EXPECT_FALSE(ConsignSalesDialog::instance());
    auto d = open();
    ASSERT_TRUE(d);
    receiveList(3, 4, 7, {offer(1)});
    EXPECT_EQ(d->m_iBuyPage, 1);
    EXPECT_EQ(visibleCells(*d), 0);

    const auto help = d->getPanel(ConsignSalesDialog::kBuyHelp);
    EXPECT_FALSE(help->isVisible());
    trigger(*d->getButton(ConsignSalesDialog::kBuyHelpBtn));
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(d->getLabel(ConsignSalesDialog::kBuyHelpText)->text().empty(), false);
    trigger(*d->getButton(ConsignSalesDialog::kRefreshBtn));
    EXPECT_FALSE(help->isVisible());
}


TEST_F(Market, TheHandlerKeepsAnEarlyShelfListAndDropsOtherIdsAndMalformedLists) {
    auto d = open();
    ASSERT_TRUE(d);
    // A shelf list before its page: kept whole, not cleared.
    receiveList(31, 3, 1, {offer(100)});
    ASSERT_TRUE(d->mSavedMsg);
    EXPECT_FALSE(d->mSavedMsg->isCleared());
    ASSERT_EQ(d->mSavedMsg->consignItems.size(), 1u);
    EXPECT_EQ(d->mSavedMsg->consignItems[0]->GetValue("dwIndex").toInt(), 100);

    // Another id of the family is not decoded, whatever its bytes claim.
    const auto other = [](uint16_t id, const devserver::Bytes& list) {
        auto bytes = std::make_shared<rt::ByteArray>(devserver::makeMessage(id, devserver::messageBody(list)));
        bytes->setPosition(0);
        MsgProc::ProcessMsg(network::Struct::ReadPackCmd(bytes), bytes);
    };
    other(0x1F01, devserver::makeShortConsignList(5, 0, 0, {}, 0x7FFFFFFF));
    EXPECT_EQ(visibleCells(*d), 0);
    // A count past its bytes throws before the window sees the list; the next list shows.
    EXPECT_THROW(receive(devserver::makeShortConsignList(7, 0, 0, {offer(1)}, 3)), rt::RangeError);
    EXPECT_EQ(visibleCells(*d), 0);
    receiveList(7, 0, 0, {offer(1), offer(2)});
    EXPECT_EQ(visibleCells(*d), 2);

    // Pages at the ends of the int range stay within it.
    struct Case {
        int32_t page;
        int shown;
    };
    for (const Case& c : {Case{INT32_MAX, INT32_MAX}, Case{INT32_MAX - 1, INT32_MAX}, Case{INT32_MIN, INT32_MIN + 1},
                          Case{-1, 0}}) {
        receiveList(0, c.page, 0, {});
        EXPECT_EQ(d->m_iBuyPage, c.shown) << c.page;
    }
}

}  // namespace
}  // namespace markettest
