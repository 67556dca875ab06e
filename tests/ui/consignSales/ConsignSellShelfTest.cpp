// The market's sell page (the bag grid, the chosen item, the total, the checks, the sale) and its
// shelf page (the own offers, a list before the page exists, the pages, the take-back).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/sprintf.h"
#include "ui/consignSales/MarketFixture.h"
#include "ui/item/itembox.h"
#include "ui/mall/GoldRefEvent.h"

namespace markettest {
namespace {

using starling::events::Event;

// Sends the event straight to the component, bubbling to its parents, so no touch or hit test is
// involved and a covered component reacts too.
void trigger(component::K3Component& c) { c.dispatchEventWith(Event::TRIGGERED, true); }

// The grid's cells that hold an item, as their base ids.
std::vector<int> listed(const ConsignSalesDialog& d) {
    // Empty cells are skipped and the grid's order is kept, so comparing the result checks the
    // order of the items as well as their presence.
    std::vector<int> out;
    for (const auto& c : d.m_items)
        if (c->m_cItem() && c->m_cItem()->dwBaseID != 0) out.push_back(static_cast<int>(c->m_cItem()->dwBaseID));
    return out;
}

// Fills the bag before any window is opened, so the sell page finds these items when it is first
// shown.
class Selling : public Market {
protected:
    void SetUp() override {
        Market::SetUp();
        // Three gems, a bound jade stack, a necklace (equipment).
        for (const auto& item : {bagItem(8904, 3, 89041), bagItem(8903, 2, 89031, 1), bagItem(8902, 1, 89021)})
            ui::bag::addItem(item);
    }
    // Gives back null when the window did not open, so each test asserts the result before using
    // it.
    std::shared_ptr<ConsignSalesDialog> openSellPage() {
        auto d = open();
        if (!d) return d;
        selectPage(*d, 1);
        return d;
    }
    // The grid cell holding the base id.
    static std::shared_ptr<ui::item::itembox> cellOf(const ConsignSalesDialog& d, int base) {
        // The first match in grid order wins when several cells hold the same base id. Null means
        // the item is not listed, and the tests dereference the result at once, so ask only for an
        // id the grid shows.
        for (const auto& c : d.m_items)
            if (c->m_cItem() && static_cast<int>(c->m_cItem()->dwBaseID) == base) return c;
        return nullptr;
    }
    // Both texts are set before the single CHANGE event, so the total is worked out from the new
    // pair and not from a new price with an old count.
    void setInputs(ConsignSalesDialog& d, const std::string& price, const std::string& count) {
        d.getEdit(ConsignSalesDialog::kPriceEdit)->setText(price);
        d.getEdit(ConsignSalesDialog::kCountEdit)->setText(count);
        d.getEdit(ConsignSalesDialog::kPriceEdit)->dispatchEventWith(Event::CHANGE);
    }
    std::string label(ConsignSalesDialog& d, int id) { return d.getLabel(id)->text(); }
};

TEST_F(Selling, TheGridListsTheUnboundItemsAndTouchingOneFillsTheSalesPanel) {
    auto d = openSellPage();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->m_items.size(), 90u);
    // 8903 is in the bag but bound, so it is left out; the other two keep the order in which they
    // were added.
    EXPECT_EQ(listed(*d), (std::vector<int>{8904, 8902}));
    EXPECT_EQ(label(*d, ConsignSalesDialog::kGoldLabel), "1000");
    EXPECT_EQ(label(*d, ConsignSalesDialog::kMoneyLabel), "77");
    // The first duration is chosen: its fee shows.
    EXPECT_EQ(label(*d, ConsignSalesDialog::kFeeLabel), "200");
    EXPECT_EQ(d->getButton(82)->text(), starling::utils::sprintf(text("consign", 4), "12"));

    const auto price = d->getEdit(ConsignSalesDialog::kPriceEdit);
    const auto count = d->getEdit(ConsignSalesDialog::kCountEdit);
    EXPECT_EQ(price->restrict(), std::optional<std::string>("0-9"));
    EXPECT_EQ(price->MaxChar(), 8);
    EXPECT_EQ(count->MaxChar(), 4);
    tap(*cellOf(*d, 8904));
    EXPECT_EQ(label(*d, ConsignSalesDialog::kSalesName), "寄售宝石");
    EXPECT_EQ(price->text(), "0");
    EXPECT_EQ(count->text(), "3");
    EXPECT_TRUE(price->touchable());
    EXPECT_TRUE(count->touchable());
    setInputs(*d, "10", "3");
    EXPECT_EQ(label(*d, ConsignSalesDialog::kTotalLabel), "30");
    // The largest inputs: 8 digits times 4 digits stays exact.
    setInputs(*d, "99999999", "9999");
    // 99999999 * 9999 = 999899990001, far above the 32-bit limit of 4294967295, so a 32-bit
    // product would show a wrong total here.
    EXPECT_EQ(label(*d, ConsignSalesDialog::kTotalLabel), "999899990001");

    // The chosen item again keeps price and count; another resets them.
    setInputs(*d, "10", "2");
    // The count was lowered from 3 to 2 first; if the second tap reset the panel, it would show 3
    // again.
    tap(*cellOf(*d, 8904));
    EXPECT_EQ(price->text(), "10");
    EXPECT_EQ(count->text(), "2");
    tap(*cellOf(*d, 8902));
    EXPECT_EQ(price->text(), "0");
    EXPECT_EQ(count->text(), "1");
    EXPECT_FALSE(count->touchable()) << "the count of equipment is not changed";
    EXPECT_EQ(label(*d, ConsignSalesDialog::kTotalLabel), "0");
}

TEST_F(Selling, TheChecksBeforeASaleAndTheSaleItself) {
    auto d = openSellPage();
    ASSERT_TRUE(d);
    struct Case {
        const char* what;
        bool choose;
        const char* price;
        const char* count;
        int duration;  // button id
        // The fee of button 83 is 500: with 499 gold the sale is refused, with exactly 500 it
        // passes.
        uint32_t gold;
        // Otherwise the number of the "consign" text that must appear as the notice.
        int tip;  // -1: passes
    };
    // Duration 83 costs 500.
    for (const Case& c : {Case{"no item", false, "10", "1", 83, 1000, 0}, Case{"price 0", true, "0", "3", 83, 1000, 1},
                          Case{"count empty", true, "10", "", 83, 1000, 2},
                          Case{"count above the item's", true, "10", "5", 83, 1000, 6},
                          Case{"fee above the gold", true, "10", "3", 83, 499, 7},
                          Case{"fee equal to the gold", true, "10", "3", 83, 500, -1}}) {
        SCOPED_TRACE(c.what);
        // Drops the item chosen in the round before, so that the tap below counts as a new choice.
        d->resetScalesItem();
        if (c.choose) tap(*cellOf(*d, 8904));
        // Must follow the tap, because choosing another item sets price and count anew and would
        // overwrite these values.
        setInputs(*d, c.price, c.count);
        trigger(*d->getButton(c.duration));
        Game::mainPlayer()->set_m_dwGold(c.gold);
        // Notices pile up over the rounds, so only the growth since this point tells whether this
        // check gave one.
        const size_t tips = notices().size();
        EXPECT_EQ(d->isCanSales(), c.tip < 0);
        if (c.tip >= 0) {
            ASSERT_EQ(notices().size(), tips + 1);
            EXPECT_EQ(notices().back(), text("consign", c.tip));
        } else {
            EXPECT_EQ(notices().size(), tips);
        }
    }

    // The sale: 24 hours, the question with the item's texts, then 0x1F04.
    Game::mainPlayer()->set_m_dwGold(1000);
    // The last round of the loop left 8904 chosen with price 10, count 3 and button 83, and the
    // sale goes on from that state.
    EXPECT_EQ(label(*d, ConsignSalesDialog::kFeeLabel), "500");
    trigger(*d->getButton(ConsignSalesDialog::kSellBtn));
    // The filled-in values are the count 3, the item's colour and name, the total 10 * 3 = 30 and
    // the 24 hours.
    EXPECT_EQ(question(), starling::utils::sprintf(text("consign", 3), "3", colourOf(8904), "寄售宝石", "30", "24"));
    // The question alone sends nothing; the request goes out only after the button press below.
    EXPECT_TRUE(sales().empty());
    ui::alertdialogmanager::pressButton(1);
    ASSERT_EQ(sales().size(), 1u);
    const auto s = sales()[0];
    // The request names the single bag item by its own id, 89041, and not by the base id 8904 that
    // other items can share.
    EXPECT_EQ(s.idLow, 89041u);
    EXPECT_EQ(s.idHigh, 0u);
    EXPECT_EQ(s.count, 3u);
    // The duration is sent in minutes: 24 * 60 = 1440.
    EXPECT_EQ(s.minutes, 1440u);
    EXPECT_EQ(s.price, 10u);
    EXPECT_EQ(s.cost, 0u);
    // Nothing changes until the bag does.
    EXPECT_EQ(label(*d, ConsignSalesDialog::kSalesName), "寄售宝石");
    // The item leaves the bag first and the change is announced after, since the redraw reads what
    // the bag holds at that moment.
    ui::bag::delItem(bagItem(8904, 3, 89041));
    ui::bag::bagItemChange();
    EXPECT_EQ(listed(*d), (std::vector<int>{8902}));
    EXPECT_EQ(label(*d, ConsignSalesDialog::kSalesName), "");
    EXPECT_EQ(d->getEdit(ConsignSalesDialog::kPriceEdit)->text(), "0");
    EXPECT_FALSE(d->getEdit(ConsignSalesDialog::kPriceEdit)->touchable());
    EXPECT_EQ(label(*d, ConsignSalesDialog::kFeeLabel), "200") << "the first duration again";
}

TEST_F(Selling, ABagChangeKeepsTheChosenItemAndMoreItemsThanCellsListTheFirst) {
    auto d = openSellPage();
    ASSERT_TRUE(d);
    tap(*cellOf(*d, 8904));
    setInputs(*d, "25", "2");
    trigger(*d->getButton(84));
    ui::bag::addItem(bagItem(8905, 9, 89051));
    ui::bag::bagItemChange();
    EXPECT_EQ(listed(*d), (std::vector<int>{8904, 8902, 8905}));
    EXPECT_EQ(label(*d, ConsignSalesDialog::kSalesName), "寄售宝石");
    EXPECT_EQ(d->getEdit(ConsignSalesDialog::kPriceEdit)->text(), "25");
    EXPECT_EQ(d->getEdit(ConsignSalesDialog::kCountEdit)->text(), "2");
    EXPECT_EQ(label(*d, ConsignSalesDialog::kFeeLabel), "1000");
    // Either mark is enough: the cell's own flag, or the window's weak reference, which locks to
    // null if that cell is gone.
    EXPECT_TRUE(cellOf(*d, 8904)->isSelected || d->m_cClickItem.lock() == cellOf(*d, 8904));

    // With the three unbound items already listed this makes 98 for 90 cells, so the last eight
    // are not shown. Each gets its own id, from 90000 to 90094.
    for (uint32_t i = 0; i < 95; ++i) ui::bag::addItem(bagItem(8905, 1, 90000 + i));
    ui::bag::bagItemChange();
    EXPECT_EQ(listed(*d).size(), 90u);
    EXPECT_EQ(listed(*d)[0], 8904);
}

TEST_F(Selling, WithoutADurationEntryTheSaleAsksNothingAndSendsNothing) {
    // The durations replaced by entries that are no entries: too few fields, no number.
    starling::utils::BdfManager::resetGlobalString();
    auto records = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/consign.json"));
    // Entries are split by "+" and their fields by ",": button, hours, fee. The first lacks its
    // fee and the second has "x" for the hours, so neither gives a usable duration.
    for (auto& r : records)
        if (r.type == "consign" && r.id == 5) r.str = "82,12+83,x,500";
    starling::utils::AssetManager::getme()->addByteArray(
        "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(records)));
    // Comes after the new bytes are stored under "string", which it loads by that name, and before
    // the window opens and reads its durations.
    starling::utils::BdfManager::setGlobalString("string");
    auto d = openSellPage();
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->m_cCurTiemTab);
    tap(*cellOf(*d, 8904));
    setInputs(*d, "10", "1");
    trigger(*d->getButton(ConsignSalesDialog::kSellBtn));
    EXPECT_EQ(question(), "");
    // Called directly to pass by the question, which shows that the sending step itself also stops
    // without a duration.
    d->sendSales();
    EXPECT_TRUE(sales().empty());
}

TEST_F(Market, TheShelfShowsTheLatestListThatCameBeforeItAndPagesAndTakesBack) {
    auto d = open();
    ASSERT_TRUE(d);
    // Two lists before the page exists: the second is shown when it is built.
    MarketOffer mine = offer(112, 8902, 1, 600, 30, 80000);
    receiveList(9, 0, 1, {offer(1), offer(2), offer(3)});
    // Page numbers in messages start at 0, so this list is page 2 on screen. Nine offers at five
    // cells a page make two pages, which is why "next" is disabled below while "previous" works.
    receiveList(9, 1, 1, {mine});
    EXPECT_TRUE(d->mSavedMsg);
    selectPage(*d, 2);
    // Building the page still asks for page 0 of the shelf. No answer arrives in this test, so the
    // kept list stays on screen.
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0].page, 0);
    EXPECT_EQ(pages()[0].type, 1);
    EXPECT_FALSE(d->mSavedMsg);
    EXPECT_EQ(d->m_iShelfPage, 2);
    EXPECT_EQ(d->getLabel(ConsignSalesDialog::kShelfPageLabel)->text(), "2");
    ASSERT_EQ(d->m_shelfCells.size(), 5u);
    EXPECT_TRUE(d->m_shelfCells[0]->isVisible());
    EXPECT_FALSE(d->m_shelfCells[1]->isVisible());
    EXPECT_EQ(d->m_shelfCells[0]->m_iDwIndex, "112");
    // The price shown is the sum of both amounts of the offer: 600 + 30 = 630.
    EXPECT_EQ(d->m_shelfCells[0]->m_cPriceLabel->text(), "630");
    EXPECT_TRUE(d->getButton(ConsignSalesDialog::kShelfPrevBtn)->touchable());
    EXPECT_FALSE(d->getButton(ConsignSalesDialog::kShelfNextBtn)->touchable());

    // Page 2's previous asks page index 0 of the shelf.
    trigger(*d->getButton(ConsignSalesDialog::kShelfPrevBtn));
    ASSERT_EQ(pages().size(), 2u);
    EXPECT_EQ(pages()[1].page, 0);
    EXPECT_EQ(pages()[1].type, 1);

    // Taking back: the question, then 0x1F0A with type 1; no list request follows.
    trigger(*d->m_shelfCells[0]->m_cOutBtn);
    EXPECT_EQ(question(), starling::utils::sprintf(text("consign", 8), colourOf(8902), "寄售项链"));
    ui::alertdialogmanager::pressButton(1);
    ASSERT_EQ(takeBacks().size(), 1u);
    EXPECT_EQ(takeBacks()[0].index, 112u);
    EXPECT_EQ(takeBacks()[0].type, 1);
    EXPECT_EQ(pages().size(), 2u);
}

TEST_F(Market, ClosingRemovesTheWalletListenerAndTheCells) {
    // The control is shared and may already have such a listener, so the state before opening is
    // kept and compared after closing.
    const bool listened = ui::control::getme()->hasEventListener(ui::mall::GoldRefEvent::REF_GOLDEVENT);
    auto d = open();
    ASSERT_TRUE(d);
    selectPage(*d, 1);
    selectPage(*d, 2);
    // Holding the cells here keeps them alive after the window empties its lists, so they can
    // still be asked whether they were disposed.
    const auto cell = d->m_buyCells[0];
    const auto gridCell = d->m_items[0];
    d->Close();
    EXPECT_FALSE(ConsignSalesDialog::instance());
    EXPECT_TRUE(cell->isDisposed());
    EXPECT_TRUE(gridCell->isDisposed());
    EXPECT_TRUE(d->m_items.empty());
    EXPECT_EQ(ui::control::getme()->hasEventListener(ui::mall::GoldRefEvent::REF_GOLDEVENT), listened);
    ui::bag::bagItemChange();  // no window: nothing to redraw
}

}  // namespace
}  // namespace markettest
