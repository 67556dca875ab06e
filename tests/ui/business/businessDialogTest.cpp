// The trade window: the bag grid, answering a request, offering and withdrawing items and
// amounts, the other side's offers, locks, confirmation and the ways a trade ends. What the
// client sends is read at its offsets; the server's messages are written in the fixture.
#include <gtest/gtest.h>

#include "ui/business/TradeFixture.h"

#include "starling/display/Canvas.h"
#include "support/OutsideText.h"
#include "support/starling/Keyboard.h"
#include "ui/alertdialogmanager.h"

namespace tradetest {
namespace {

using devserver::Bytes;
using ui::bag;

// Two different base ids, so that a cell's content tells which item landed there.
constexpr int kPotion = 12;
constexpr int kStaff = 7;

// Reads four bytes, lowest first: F4 01 00 00 gives 0x01F4, which is 500. Each byte is widened to
// uint32_t before the shift, because shifting by 24 as a signed int could reach the sign bit.
uint32_t at(const Bytes& m, size_t offset) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{m.at(offset + size_t(i))} << (8 * i);
    return v;
}

// Adds the player's side to the fixture: filling the bag, reading labels and typing amounts the
// way the input panel takes them.
class TradeWindow : public Trade {
protected:
    // A bag item (unbound unless bound is set) at the next bag index.
    std::shared_ptr<StructDefines::stItem> carry(int base, uint32_t id, bool bound = false) {
        // The map's size serves as the next index, 0 for an empty bag. This holds as long as a
        // test removes no single item in between.
        auto it = item(base, id, int(bag::m_cAllItemMap->size()));
        it->btBinding = bound ? 1 : 0;
        bag::m_cAllItemMap->setItem(it);
        // Read back by id, so the caller gets the entry the bag holds.
        return bag::m_cAllItemMap->getItem(it->getItemId());
    }
    static std::string labelText(const businessDialog& w, int id) { return w.getLabel(id)->text(); }
    // Opens the amount input of the label, types and presses OK.
    void enterAmount(businessDialog& w, int label, const std::string& typed) {
        w.getLabel(label)->callclick();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(w.getPanel(38)->visible());
        auto edit = w.getEdit(47);
        // The input opens with the current offer, so it is emptied first; otherwise the typed
        // digits would join the old amount.
        edit->setText("");
        // The keyboard's text goes to the focused edit, so the focus has to come before the
        // commit.
        edit->makeFocus();
        testsupport::Keyboard(stage).commit(typed);
        edit->loseFocus();
        w.onInputOk();
    }
};

TEST_F(TradeWindow, TheGridListsTheFirstSixtyUnboundItemsOfTheBagOnceAndTheOfferCellsStartEmpty) {
    carry(kPotion, 1000, true);  // bound: never listed
    // Together with the bound item the bag holds 71 entries, 11 more than the grid has cells. The
    // ids 1 to 60 are expected in the cells.
    for (uint32_t i = 0; i < 70; ++i) carry(kPotion, 1 + i);
    auto w = openTrade();
    ASSERT_TRUE(w);
    const auto& cells = w->bagCells();
    ASSERT_EQ(cells.size(), 60u);
    // The bound item lies first in the bag. Had it taken a cell, every id would be shifted by one,
    // and the first and last cell would both show it.
    for (size_t k : {size_t{0}, size_t{59}}) EXPECT_EQ(cells[k]->m_cItem()->getItemId(), item(kPotion, uint32_t(1 + k), 0)->getItemId());
    // Cell 59 is the last of five columns and twelve rows: 59 = 11 * 5 + 4, so column 4 and row
    // 11, at x 378 and y 967.
    EXPECT_EQ(cells[59]->parent()->x(), 10 + 92 * 4);
    EXPECT_EQ(cells[59]->parent()->y(), 10 + 87 * 11);
    EXPECT_EQ(w->m_cMyItem.size(), 5u);
    EXPECT_EQ(w->m_cOherItem.size(), 5u);
    for (const auto& c : w->m_cMyItem) EXPECT_FALSE(c->hasItem());
    EXPECT_FALSE(w->m_cMyLock->visible());
    EXPECT_FALSE(w->m_cOtherLock->visible());
    EXPECT_FALSE(w->getPanel(38)->visible());
    EXPECT_FALSE(w->m_cCoverCanvas->visible());
    EXPECT_EQ(labelText(*w, 9), text("system", 39));
    EXPECT_EQ(labelText(*w, 12), "商人" + text("system", 42));

    // The grid is filled when the window loads, not later.
    bag::m_cAllItemMap->clearItems();
    carry(kStaff, 500);
    // The bag now holds only a staff. An echo of an own offer arrives, yet cell 0 must go on
    // showing the potion it was given at loading.
    deliver(offer(kMe, 0xFFFFFFFFu, 0));
    EXPECT_EQ(cells[0]->m_cItem()->getItemId(), item(kPotion, 1, 0)->getItemId());
}

TEST_F(TradeWindow, TheAskedPlayerAnswersThroughTheTradeIconAndTheNameStaysText) {
    auto hud = ui::control::getme();
    partner->set_m_szName("<font size='99'>X");
    deliver(request(kPartner, kMe));
    EXPECT_TRUE(hud->m_boShowDeal);
    auto w = businessDialog::instance();
    ASSERT_TRUE(w);
    // The request carries only an id; the window has looked the creature up by it.
    EXPECT_EQ(w->m_cOtherPlayer, partner);
    EXPECT_FALSE(w->isVisible()) << "the window waits for the start";

    // Both answers run through the same window. Answering hides the icon, so each round shows it
    // again before asking.
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        sent.clear();
        hud->showDeal(true);
        w->onControlDeal();
        ASSERT_TRUE(ui::alertdialogmanager::current());
        // The name is escaped before it goes into the text, so its angle brackets and quotes are
        // shown instead of acting as markup.
        EXPECT_EQ(ui::alertdialogmanager::current()->title,
                  starling::utils::sprintf(text("trade", 101), "&lt;font size=&apos;99&apos;&gt;X"));
        // Button 1 accepts and button 2 refuses.
        ui::alertdialogmanager::pressButton(accept ? 1 : 2);
        const auto answers = sentWith(0x0402);
        ASSERT_EQ(answers.size(), 1u);
        // The answer is the first byte after the 8 bytes of the head: 1 for yes, 0 for no.
        EXPECT_EQ(answers[0].at(8), accept ? 1 : 0);
        EXPECT_FALSE(hud->m_boShowDeal);
    }

    // Refusing trades answers at once, without the icon; a player out of sight is ignored.
    sent.clear();
    hud->showDeal(false);
    ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->setBoNoTrade(true);
    deliver(request(kPartner, kMe));
    ASSERT_EQ(sentWith(0x0402).size(), 1u);
    // The setting answers with the same message as a refusal by hand, with 0 at offset 8.
    EXPECT_EQ(sentWith(0x0402)[0].at(8), 0);
    EXPECT_FALSE(hud->m_boShowDeal);
    ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->setBoNoTrade(false);
    sent.clear();
    // No creature with id 55 was registered, so there is neither an answer nor an icon.
    deliver(request(55, kMe));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(hud->m_boShowDeal);

    // The own request's echo names the target.
    shownNotices();
    deliver(request(kMe, kPartner));
    EXPECT_EQ(shownNotices(), std::vector<std::string>{starling::utils::sprintf(text("trade", 100), "&lt;font size=&apos;99&apos;&gt;X")});

    // An asker without a name.
    partner->set_m_szName("");
    deliver(request(kPartner, kMe));
    // The icon was raised by the request, but with an empty name the tap gives a notice instead of
    // the question and takes the icon away.
    w->onControlDeal();
    EXPECT_EQ(shownNotices(), std::vector<std::string>{text("system", 248)});
    EXPECT_FALSE(hud->m_boShowDeal);
}

// The other player's name in the echo of the player's own request (on the notice label) and in
// the asked player's question reads as written, inside the game's own markup.
TEST_F(TradeWindow, TheOtherPlayersNameShowsAsWrittenInTheNoticeAndTheQuestion) {
    // Runs one name through both places where it is shown and returns the two texts. The same
    // steps serve the plain and the hostile names, so any difference between results comes from
    // the name.
    const auto shown = [&](const std::string& name) {
        partner->set_m_szName(name);
        shownNotices();
        stage.frame(1600);  // past the repeat window of the notice's text
        deliver(request(kMe, kPartner));
        EXPECT_EQ(shownNotices().size(), 1u);
        // Read from the label itself, because the comparison needs the text with the markup around
        // the name.
        const std::string notice = notices()->m_cText->text();
        deliver(request(kPartner, kMe));
        businessDialog::getme()->onControlDeal();
        const auto& asked = ui::alertdialogmanager::current();
        const std::string question = asked ? asked->title : "<no question>";
        ui::alertdialogmanager::close();
        return std::pair{notice, question};
    };
    // The baseline: what notice and question look like around a harmless name. Each hostile text
    // is then measured against it.
    const auto plain = shown(std::string(testsupport::kPlainName));
    for (const auto& h : testsupport::hostileTexts()) {
        SCOPED_TRACE(h.what);
        if (h.text.empty()) continue;  // an asker without a name is refused (above)
        const auto [notice, question] = shown(h.text);
        EXPECT_TRUE(testsupport::readsAsPlain(notice, plain.first, h.text));
        EXPECT_TRUE(testsupport::readsAsPlain(question, plain.second, h.text));
    }
}

TEST_F(TradeWindow, ItemOffersGoOutWithTheirRecordAndASecondTapWithdrawsThem) {
    carry(kPotion, 11);
    carry(kStaff, 12);
    auto w = openTrade();
    ASSERT_TRUE(w);
    const auto& cells = w->bagCells();

    cells[0]->callclick();
    auto offers = sentWith(0x0404);
    ASSERT_EQ(offers.size(), 1u);
    // 8 head bytes, three integers (12), the item record (636) and the count (4) make 660.
    ASSERT_EQ(offers[0].size(), 660u);
    EXPECT_EQ(at(offers[0], 8), kMe);
    EXPECT_EQ(at(offers[0], 12), 0xFFFFFFFFu) << "gold unchanged";
    EXPECT_EQ(at(offers[0], 16), 0u);
    // The record starts at offset 20, right after id, gold and money; its base follows 8 bytes
    // further on.
    EXPECT_EQ(at(offers[0], 20), 11u) << "the record's id";
    EXPECT_EQ(at(offers[0], 28), uint32_t(kPotion)) << "the record's base";
    EXPECT_EQ(at(offers[0], 656), 1u) << "the count";
    EXPECT_TRUE(w->m_cMyItem[0]->hasItem());
    // A cell counts as marked only if the mark exists and has a texture. The check after the
    // withdrawal therefore accepts either a missing mark or one without a texture.
    EXPECT_TRUE(cells[0]->selectMark() && cells[0]->selectMark()->texture());
    EXPECT_FALSE(w->m_bReceived);

    // Locking waits for the echo.
    w->__onLock();
    EXPECT_TRUE(sentWith(0x0408).empty());
    // Waiting for the echo blocks only the lock; further items can still be offered and take the
    // next free cell.
    cells[1]->callclick();
    EXPECT_TRUE(w->m_cMyItem[1]->hasItem());
    // This echo answers the first of the two offers, and it is enough to set m_bReceived.
    deliver(offer(kMe, 0xFFFFFFFFu, 0, record(11, kPotion)));
    EXPECT_TRUE(w->m_bReceived);
    EXPECT_FALSE(w->m_cOherItem[0]->hasItem()) << "the own echo fills no other-side cell";

    // A second tap withdraws.
    sent.clear();
    cells[0]->callclick();
    EXPECT_TRUE(sentWith(0x0404).empty());
    const auto withdrawals = sentWith(0x0409);
    ASSERT_EQ(withdrawals.size(), 1u);
    EXPECT_EQ(at(withdrawals[0], 8), kMe);
    EXPECT_EQ(at(withdrawals[0], 12), 11u);
    // The withdrawn item leaves its cell empty, and the second item stays in cell 1 instead of
    // moving up.
    EXPECT_FALSE(w->m_cMyItem[0]->hasItem());
    EXPECT_FALSE(cells[0]->selectMark() && cells[0]->selectMark()->texture());
    EXPECT_TRUE(w->m_cMyItem[1]->hasItem());

    // No echo of the withdrawal was delivered, and still the lock goes out: unlike an offer, a
    // withdrawal does not make the lock wait.
    w->__onLock();
    EXPECT_EQ(sentWith(0x0408).size(), 1u);
}

TEST_F(TradeWindow, AmountsAreCheckedAgainstTheWalletsAndGoOutTogether) {
    auto w = openTrade();
    ASSERT_TRUE(w);
    // 12345678 is cut to seven digits by the edit, and is above the gold.
    w->getLabel(40)->callclick();
    // Label 40 opens the input for gold, label 41 for money. The type remembered here decides
    // which wallet the typed amount is checked against.
    EXPECT_EQ(w->m_cCurType, businessDialog::TYPE_GOLD);
    EXPECT_TRUE(w->m_cCoverCanvas->visible());
    EXPECT_TRUE(w->getLabel(43)->visible());
    EXPECT_FALSE(w->getLabel(42)->visible());
    auto edit = w->getEdit(47);
    EXPECT_EQ(edit->text(), "0") << "the input starts from the current offer";
    edit->setText("");
    edit->makeFocus();
    // The letter is dropped and the digits stop at seven, leaving 1234567. That is above the 1000
    // gold, so OK gives the notice, closes the panel and sends nothing.
    testsupport::Keyboard(stage).commit("12a345678");
    EXPECT_EQ(edit->text(), "1234567");
    edit->loseFocus();
    w->onInputOk();
    EXPECT_EQ(shownNotices(), std::vector<std::string>{text("system", 258)});
    EXPECT_EQ(labelText(*w, 40), "0") << "the label keeps its amount";
    EXPECT_FALSE(w->getPanel(38)->visible());
    EXPECT_TRUE(sent.empty());

    // One more than the 50 money the player owns.
    enterAmount(*w, 41, "51");
    EXPECT_EQ(shownNotices(), std::vector<std::string>{text("system", 259)});
    enterAmount(*w, 41, "0");
    EXPECT_TRUE(sent.empty()) << "both amounts 0: nothing sent";

    // Each accepted amount sends both current amounts. The first offer goes out with 500 gold and
    // the second with 500 gold and 20 money, which is why the second one is examined.
    enterAmount(*w, 40, "500");
    enterAmount(*w, 41, "20");
    const auto offers = sentWith(0x0404);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(at(offers[1], 8), kMe);
    EXPECT_EQ(at(offers[1], 12), 500u);
    EXPECT_EQ(at(offers[1], 16), 20u);
    // The base inside the item record; 0 marks an offer that carries no item.
    EXPECT_EQ(at(offers[1], 28), 0u) << "no item";
    EXPECT_EQ(labelText(*w, 40), "500");
    EXPECT_EQ(labelText(*w, 41), "20");
    // Offering an amount also holds the lock back until the server's echo.
    EXPECT_FALSE(w->m_bReceived);

    // The input reopens with the current offer; cancel closes it.
    w->getLabel(41)->callclick();
    EXPECT_EQ(w->getEdit(47)->text(), "20");
    // Money allows five digits, where gold took seven; the limit is set anew whenever the input
    // opens.
    EXPECT_EQ(w->getEdit(47)->MaxChar(), 5);
    w->onInputCancel();
    EXPECT_FALSE(w->getPanel(38)->visible());
    EXPECT_EQ(w->m_cCurType, businessDialog::TYPE_NONE);
}

TEST_F(TradeWindow, ThePartnersOffersFillItsCellsAndLabels) {
    auto w = openTrade();
    ASSERT_TRUE(w);
    // A full offer sets both labels and puts the item into the first free cell.
    deliver(offer(kPartner, 300, 7, record(21, kStaff)));
    EXPECT_EQ(labelText(*w, 34), "300");
    EXPECT_EQ(labelText(*w, 35), "7");
    EXPECT_EQ(w->m_cOherItem[0]->m_cItem()->dwBaseID, kStaff);
    // An item echo leaves the gold, but takes the money.
    deliver(offer(kPartner, 0xFFFFFFFFu, 0, record(22, kPotion)));
    EXPECT_EQ(labelText(*w, 34), "300");
    EXPECT_EQ(labelText(*w, 35), "0");
    // Ids 21 and 22 lie in cells 0 and 1, so 23, 24 and 25 fill cells 2 to 4, and 26 finds no
    // room.
    for (uint32_t id = 23; id < 27; ++id) deliver(offer(kPartner, 0xFFFFFFFFu, 0, record(id, kPotion)));
    EXPECT_EQ(w->m_cOherItem[4]->m_cItem()->getItemId(), item(kPotion, 25, 0)->getItemId()) << "a sixth is ignored";

    // Same item id, different player. Only a withdrawal by the partner may empty one of its cells.
    deliver(withdraw(kMe, 22));
    EXPECT_TRUE(w->m_cOherItem[1]->hasItem()) << "the own withdrawal's echo";
    deliver(withdraw(kPartner, 22));
    EXPECT_FALSE(w->m_cOherItem[1]->hasItem());

}

TEST_F(TradeWindow, LocksConfirmationAndTheRefusalsOfTheWindow) {
    carry(kPotion, 1);
    for (uint32_t i = 2; i <= 7; ++i) carry(kPotion, i);
    auto w = openTrade();
    ASSERT_TRUE(w);
    const auto& cells = w->bagCells();
    // Fills all five own cells, so that the next tap meets a full offer.
    for (size_t k = 0; k < 5; ++k) cells[k]->callclick();
    shownNotices();
    cells[5]->callclick();
    EXPECT_EQ(shownNotices(), std::vector<std::string>{text("system", 41)}) << "a sixth item";
    EXPECT_EQ(sentWith(0x0404).size(), 5u);

    // Confirming needs both locks. Without the own lock the notice is trade text 197, with only
    // the own lock it is 198, and with both the confirmation is sent.
    w->__onArgee();
    EXPECT_EQ(shownNotices(), std::vector<std::string>{text("trade", 197)});
    deliver(lock(kMe, true));
    EXPECT_TRUE(w->m_cMyLock->visible());
    sent.clear();
    // After the own lock the offer is fixed: tapping an offered item withdraws nothing, and
    // tapping a new one adds nothing.
    cells[0]->callclick();
    cells[5]->callclick();
    // All five cells are also full here, yet the notice is 40 and not 41: the lock is checked
    // before the free cells.
    EXPECT_EQ(shownNotices(), std::vector<std::string>{text("system", 40)}) << "adding while locked";
    EXPECT_TRUE(sent.empty());
    w->__onLock();
    EXPECT_TRUE(sent.empty()) << "no second lock";
    w->__onArgee();
    EXPECT_EQ(shownNotices(), std::vector<std::string>{text("trade", 198)});
    deliver(lock(kPartner, true));
    EXPECT_TRUE(w->m_cOtherLock->visible());
    w->__onArgee();
    const auto confirms = sentWith(0x0405);
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_EQ(at(confirms[0], 8), kMe);
    // The own name follows the id at offset 12, as GBK text in a field of 48 bytes.
    EXPECT_EQ(devserver::utf8FromGbk({confirms[0].data() + 12, 48}), "勇者");
    // The lock message carries its state, so the same id with 0 takes the mark away again.
    deliver(lock(kPartner, false));
    EXPECT_FALSE(w->m_cOtherLock->visible());

    // The partner's confirmation is announced, while the echo of the own one stays silent.
    deliver(devserver::MessageWriter(0x0405).int32(int32_t(kPartner)).text("商人", 48).finish());
    EXPECT_EQ(shownNotices(), std::vector<std::string>{text("trade", 105)});
    deliver(devserver::MessageWriter(0x0405).int32(int32_t(kMe)).text("勇者", 48).finish());
    EXPECT_TRUE(shownNotices().empty());

    // A break shows the reason and leaves the window.
    deliver(withType(0x040B, 2));
    EXPECT_EQ(shownNotices(), std::vector<std::string>{text("trade", 2)});
    EXPECT_TRUE(w->isVisible());
}

TEST_F(TradeWindow, ATradeEndsByTheServersCompletionItsCancelOrTheCloseButton) {
    struct Case {
        const char* what;
        Bytes message;  // none: the close button
        std::vector<std::string> notices;
        size_t cancels;
    };
    // A completion ends the trade without an answer. A cancel by the server and the close button
    // both make the client send one cancel of its own.
    const std::vector<Case> cases = {
        {"completed", devserver::MessageWriter(0x0407).finish(), {text("trade", 199)}, 0},
        {"cancelled", withType(0x0406, 3), {text("businesssystem", 3)}, 1},
        {"close button", {}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = openTrade();
        ASSERT_TRUE(w);
        // Sets the lock mark, so that the last check of the round proves that closing hides it.
        deliver(lock(kMe, true));
        shownNotices();
        auto hud = ui::control::getme();
        if (c.message.empty()) {
            w->onClose();
        } else {
            deliver(c.message);
        }
        EXPECT_EQ(shownNotices(), c.notices);
        const auto cancels = sentWith(0x0406);
        ASSERT_EQ(cancels.size(), c.cancels);
        if (!cancels.empty()) {
            EXPECT_EQ(cancels[0].at(8), 1);
            // The name starts at offset 9, directly after the single byte at 8.
            EXPECT_EQ(devserver::utf8FromGbk({cancels[0].data() + 9, 48}), "勇者");
        }
        EXPECT_FALSE(businessDialog::instance()) << "the window is closed";
        // The dialog no longer has an instance, but w still owns the closed window, so its parts
        // can be read.
        EXPECT_FALSE(w->m_cMyLock->visible());
    }

    // A completion while the window is hidden gives only the text.
    sent.clear();
    // Creates a window without starting a trade, so it exists but is not shown when the completion
    // arrives.
    businessDialog::getme();
    deliver(devserver::MessageWriter(0x0407).finish());
    EXPECT_EQ(shownNotices(), std::vector<std::string>{text("trade", 199)});
    EXPECT_TRUE(sentWith(0x0406).empty());
}

TEST_F(TradeWindow, TheStartClearsTheScreenAndANewTradeBuildsANewGrid) {
    carry(kPotion, 1);
    auto other = ui::warehouseDialog::getme();
    other->setVisible(true);
    auto first = openTrade();
    ASSERT_TRUE(first);
    EXPECT_FALSE(ui::warehouseDialog::instance()) << "other windows are closed";
    EXPECT_TRUE(first->isVisible());
    first->onClose();
    carry(kPotion, 2);
    auto second = openTrade();
    ASSERT_TRUE(second);
    // first is still held here, so its address cannot have been reused; different pointers mean a
    // newly built window.
    EXPECT_NE(first, second);
    // The second potion was carried after the first trade ended, so only a grid filled anew can
    // show it in cell 1.
    EXPECT_TRUE(second->bagCells()[1]->hasItem());
    // The asker's side: the partner answered.
    second->onClose();
    // The message is delivered first, then the instance is read. No frame runs in between, so the
    // start itself has already written the label, which names the partner although the ids have
    // changed places.
    auto third = (deliver(start(kMe, kPartner)), businessDialog::instance());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->getLabel(12)->text(), "商人" + text("system", 42));
}

}  // namespace
}  // namespace tradetest
