// A face-to-face trade with the sample town's passer-by against the test server: the request
// from the target menu, the window over a cleared screen, item and amount offers read by the
// server, the partner's offers, locks, confirmation and the server's moves in bag and wallets;
// and the passer-by's own request answered through the trade icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/ItemService.h"
#include "devserver/PlayerValues.h"
#include "devserver/TradeService.h"
#include "rt/FileUtil.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "support/ItemTexts.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/game/ShownNotices.h"
#include "support/starling/Tap.h"
#include "support/starling/Keyboard.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/business/businessDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"

namespace {

using ui::business::businessDialog;
using ui::control;

// Plays trades through real taps on the stage while a TradeService answers for the passer-by, and
// checks both ends: the messages the server received and what the window, bag and wallets show.
// The service shares the world's item service, and both start from the same gold and money.
// Because answers arrive between ticks, the tests wait with run() for a state before they read it.
// One test goes from request to completed trade, the other accepts the passer-by's request and
// then closes the window.
class TradeEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        // The extra line puts a bound item, id 8851, into the bag so that the test can check that
        // the trade window leaves it out.
        auto scenario = devserver::parseAutoPlayScenario(
            rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20) +
            "carry bag id=8851 base=3 index=30 bound=1\n");
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        enterWorld(std::move(scenario.world), false, [&] {
            // Built inside the callback because it takes the item service from worldService, which
            // enterWorld() has to provide first.
            trade = std::make_unique<devserver::TradeService>(game, devserver::TradePartner{}, devserver::TradeWallet{15800, 120},
                                                              worldService->items());
            installUiLayers({"ui_base", "ui_control", "itemicons", "ui_business", "ui_alert"});
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "itemicons", "ui_business"});
        testsupport::installItemTexts(rt::readFileText(maptest::sourceDir() + "/assets/texts/trade.json", 1 << 20), false);
        hud = control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        // The bag has to arrive before the wallets are pushed and before a test picks items from
        // it.
        ASSERT_TRUE(run([&] { return ui::bag::m_cAllItemMap->size() > 0; }, 600)) << "the world's bag";
        // The wallets the trade partner's service starts from.
        worldService->items()->push(devserver::makeGold(15800, 0));
        worldService->items()->push(devserver::makeCoins(120));
        // Both values must have reached the player, since the trade's result is later compared
        // with the service's wallet.
        ASSERT_TRUE(run([&] { return Game::mainPlayer()->m_dwGold() == 15800 && Game::mainPlayer()->m_dwMoney() == 120; }, 600));
        testsupport::clearShownNotices();
    }
    void TearDown() override {
        hud.reset();
        if (auto w = businessDialog::instance()) w->Close();
        // The service was built on game and the world's item service, so it goes before the base
        // class takes the session down.
        trade.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    // Copies the messages with this id in order of arrival, so index 1 is the second one sent; the
    // result is empty when none came.
    std::vector<devserver::ReceivedMessage> receivedOf(std::uint16_t id) const {
        std::vector<devserver::ReceivedMessage> out;
        for (const auto& m : game.received())
            if (m.id == id) out.push_back(m);
        return out;
    }
    static std::string text(const char* section, int id) { return starling::utils::BdfManager::globalText(section, id); }
    // Reading also clears, so each call returns only what was shown since the one before.
    static std::vector<std::string> notices() {
        auto out = testsupport::shownNotices();
        testsupport::clearShownNotices();
        return out;
    }
    // A failed ASSERT here leaves only this helper, not the calling test, which goes on to its own
    // checks.
    void pressTradeOnTarget() {
        const auto passerBy = creature("3001");
        ASSERT_TRUE(passerBy);
        // The passer-by tapped, the target menu opened from its portrait, then its trade button.
        tapOn(passerBy);
        ASSERT_EQ(control::Target(), passerBy);
        const auto menu = hud->getPanel(180);
        // The menu may still be open from an earlier press; the portrait is tapped only when it is
        // hidden.
        if (!menu->visible()) {
            ASSERT_TRUE(testsupport::tap(*stage, *hud->getPanel(149)));
        }
        ASSERT_TRUE(menu->visible()) << "the target menu";
        ASSERT_TRUE(testsupport::tap(*stage, *hud->getButton(293)));
        settle(5);
    }
    // Label 40 is for gold and 41 for money. The tap on the label comes first, then the old text
    // is emptied so that the typed amount replaces it, and the edit needs the focus before the
    // keyboard commits. Button 45 confirms the entry.
    void enterAmount(businessDialog& w, int label, const std::string& typed) {
        ASSERT_TRUE(testsupport::tap(*stage, *w.getLabel(label)));
        auto edit = w.getEdit(47);
        edit->setText("");
        edit->makeFocus();
        testsupport::Keyboard(*stage).commit(typed);
        edit->loseFocus();
        ASSERT_TRUE(testsupport::tap(*stage, *w.getButton(45)));
        settle(5);
    }

    std::unique_ptr<devserver::TradeService> trade;
    std::shared_ptr<control> hud;
};

TEST_F(TradeEndToEnd, ATradeWithThePasserByFromRequestToTheServersMoves) {
    const auto me = Game::mainPlayer();
    // Level 69 is refused with a notice and no request reaches the server; level 70 below is the
    // first that passes.
    me->set_m_nLevel(69);
    pressTradeOnTarget();
    EXPECT_EQ(notices(), std::vector<std::string>{text("system", 224)});
    EXPECT_TRUE(receivedOf(0x0401).empty());

    me->set_m_nLevel(70);
    pressTradeOnTarget();
    const auto requests = receivedOf(0x0401);
    ASSERT_EQ(requests.size(), 1u);
    // The request carries the asking player's id at byte 8 and the target's at byte 12, both
    // little-endian.
    EXPECT_EQ(devserver::readLE32(requests[0].message, 8), creatures::BaseCreature::tmpIdOf(me->szTmpID()));
    EXPECT_EQ(devserver::readLE32(requests[0].message, 12), 3001u);
    ASSERT_TRUE(run([] { auto w = businessDialog::instance(); return w && w->isVisible() && w->stage(); }));
    auto w = businessDialog::instance();
    EXPECT_FALSE(me->m_pHitTarget()) << "the target is dropped";
    EXPECT_EQ(w->getLabel(12)->text(), "路人" + text("system", 42));

    // Two items offered, the first withdrawn again.
    const auto& cells = w->bagCells();
    for (const auto& c : cells) EXPECT_FALSE(c->hasItem() && c->m_cItem()->itemIdKey() == 8851) << "a bound item is not listed";
    ASSERT_TRUE(cells[0]->hasItem() && cells[1]->hasItem());
    // The keys are kept now because the checks on the offer, the withdrawal and the final bag
    // compare against them.
    const uint32_t first = uint32_t(cells[0]->m_cItem()->itemIdKey());
    const uint32_t second = uint32_t(cells[1]->m_cItem()->itemIdKey());
    const int secondBase = cells[1]->m_cItem()->dwBaseID;
    ASSERT_TRUE(testsupport::tap(*stage, *cells[0]));
    ASSERT_TRUE(testsupport::tap(*stage, *cells[1]));
    // Waits for both own offers and also for the partner's item, which the service puts up in
    // reply.
    ASSERT_TRUE(run([&] { return receivedOf(0x0404).size() == 2 && w->m_cOherItem[0]->hasItem(); }));
    const auto offered = devserver::readTradeOffer(receivedOf(0x0404)[1].message);
    ASSERT_TRUE(offered);
    // An offer of an item has its gold field at 0xFFFFFFFF, whereas an offer of amounts holds the
    // real sum there.
    EXPECT_EQ(offered->gold, 0xFFFFFFFFu);
    EXPECT_EQ(offered->itemId, second);
    // A second tap on an offered cell takes the item back, which sends 0x0409 with the item's id
    // at byte 12.
    ASSERT_TRUE(testsupport::tap(*stage, *cells[0]));
    ASSERT_TRUE(run([&] { return receivedOf(0x0409).size() == 1; }));
    EXPECT_EQ(devserver::readLE32(receivedOf(0x0409)[0].message, 12), first);

    // Gold and money; the partner's offers are shown.
    enterAmount(*w, 40, "500");
    enterAmount(*w, 41, "20");
    // Two item offers and two amounts make four messages. The last one holds 500 gold as well as
    // 20 money, so entering the money repeats the gold entered before.
    ASSERT_TRUE(run([&] { return receivedOf(0x0404).size() == 4 && w->m_bReceived; }));
    const auto amounts = devserver::readTradeOffer(receivedOf(0x0404)[3].message);
    EXPECT_EQ(amounts->gold, 500u);
    EXPECT_EQ(amounts->money, 20u);
    EXPECT_EQ(w->m_cOherItem[0]->m_cItem()->dwBaseID, 12);
    EXPECT_EQ(w->getLabel(34)->text(), "300");
    EXPECT_EQ(w->getLabel(35)->text(), "10");

    // Lock, the partner's lock, confirm: the server completes.
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(18)));
    // Confirming comes after both sides have locked; the partner's lock follows from the service.
    ASSERT_TRUE(run([&] { return w->m_cMyLock->visible() && w->m_cOtherLock->visible(); }));
    // Drops the notices so far, so that the ones read after the confirmation belong to it.
    notices();
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(19)));
    ASSERT_TRUE(run([] { return !businessDialog::instance(); }));
    settle(10);
    EXPECT_EQ(receivedOf(0x0405).size(), 1u);
    EXPECT_TRUE(receivedOf(0x0406).empty()) << "a completed trade is not cancelled";
    const auto shown = notices();
    EXPECT_NE(std::find(shown.begin(), shown.end(), text("trade", 199)), shown.end());
    ASSERT_TRUE(run([&] { return me->m_dwGold() == trade->wallet().gold; }));
    // 15800 less the 500 offered plus the partner's 300 leaves 15600.
    EXPECT_EQ(me->m_dwGold(), 15800u - 500 + 300);
    EXPECT_EQ(me->m_dwMoney(), trade->wallet().money);
    // One pass over the bag settles both: the offered item is looked for by its own id, since
    // another of the same base could remain, and the partner's item by base 12.
    bool gone = true, got = false;
    for (const auto& item : ui::bag::m_cAllItemMap->items()) {
        if (uint32_t(item->itemIdKey()) == second) gone = false;
        if (item->dwBaseID == 12) got = true;
    }
    EXPECT_TRUE(gone) << "base " << secondBase;
    EXPECT_TRUE(got);
}

TEST_F(TradeEndToEnd, ThePasserBysRequestIsAnsweredThroughTheTradeIcon) {
    // The service sends the request to the player's own id, and the hud raises m_boShowDeal when
    // it arrives.
    trade->ask(creatures::BaseCreature::tmpIdOf(Game::mainPlayer()->szTmpID()));
    ASSERT_TRUE(run([&] { return hud->m_boShowDeal; }));
    // The trade icon lit in the tip row.
    ASSERT_TRUE(testsupport::tap(*stage, *hud->getButton(389)));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, starling::utils::sprintf(text("trade", 101), "路人"));
    // Choice 1 accepts: the flag goes down, the window opens, and the one answer sent has 1 at
    // byte 8.
    ASSERT_TRUE(tapAlert(1));
    EXPECT_FALSE(hud->m_boShowDeal);
    ASSERT_TRUE(run([] { auto w = businessDialog::instance(); return w && w->isVisible(); }));
    const auto answers = receivedOf(0x0402);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].message.at(8), 1);
    // Closing a trade that is still open sends 0x0406, the message that must not appear after a
    // completed one.
    ASSERT_TRUE(testsupport::tap(*stage, *businessDialog::instance()->getCloseBtn()));
    ASSERT_TRUE(run([&] { return receivedOf(0x0406).size() == 1; }));
}

}  // namespace
