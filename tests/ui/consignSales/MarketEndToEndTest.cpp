// The consignment market end to end: the own character in the sample town against the test
// server, whose market answers from the sample world's offers and moves the items through the
// world's bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3TabButton.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Tab.h"
#include "devserver/ItemService.h"
#include "devserver/MarketService.h"
#include "devserver/PlayerValues.h"
#include "rt/ByteArray.h"
#include "rt/Convert.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/consignSales/ConsignSalesBuyCell.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/consignSales/ConsignSalesShelfCell.h"
#include "ui/control.h"
#include "ui/item/itembox.h"

namespace {

using starling::events::Event;
using ui::consignSales::ConsignSalesDialog;

class MarketEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    // extra: more source lines after the sample's.
    void enter(const std::string& extra = "") {
        valuesAfterReady = devserver::demoPlayerValues(1);
        devserver::WorldScenario world;
        world.items.active = true;
        devserver::HeldItem gems;
        gems.id = 89041;
        gems.base = 8904;
        gems.count = 3;
        world.items.items.push_back(gems);
        enterWorld(std::move(world), false, [&] {
            market = std::make_unique<devserver::MarketService>(
                game, devserver::parseMarket(maptest::kitSource("assets/market/market.txt") + extra), worldService->items());
        });
        // The main screen takes its atlas now (it was built at the login); the market loads its own.
        installUiLayers({"ui_base", "ui_consign", "ui_control", "ui_alert", "itemicons"});
        // The item cells show their pictures, as the game has them with the map (the quality
        // frame takes a cell's touches).
        testsupport::loadKitAssets(*stage, dir, {"ui_control", "itemicons"});
        const auto layout = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/consignSales.json"),
                                                          assetkit::LayoutWriter::Encoding::Json, false);
        app("assets/ui/consignSales.Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        std::vector<assetkit::GlobalText> records;
        for (const char* f : {"ui.json", "setting.json", "consign.json"}) {
            auto more = assetkit::GlobalTextWriter::fromSource(maptest::kitSource(std::string("assets/texts/") + f));
            records.insert(records.end(), more.begin(), more.end());
        }
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(records)));
        starling::utils::BdfManager::setGlobalString("string");
        ASSERT_TRUE(run([&] { return Game::mainPlayer()->m_dwGold() == 15800 && ui::bag::getItemCount(8904) == 3; }));
        ui::control::getme()->openBtnindexLst = {"35"};
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        if (auto d = ConsignSalesDialog::instance()) d->Close();
        OwnCharacterSession::TearDown();
    }
    std::shared_ptr<ConsignSalesDialog> openMarket() {
        // The market's button in the main screen's top icon row, which the sample town shows.
        tapHud({434});
        auto d = ConsignSalesDialog::instance();
        EXPECT_TRUE(d);
        if (!run([&] { return d && d->nComplete && d->stage(); }, 600)) {
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return d;
    }
    std::vector<std::string> records(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& r : market->records())
            if (r.rfind(kind, 0) == 0) out.push_back(r);
        return out;
    }
    static std::vector<std::string> shownIndexes(const ConsignSalesDialog& d) {
        std::vector<std::string> out;
        for (const auto& c : d.m_buyCells)
            if (c->isVisible()) out.push_back(c->m_iDwIndex);
        return out;
    }
    static std::string text(const char* section, int n) { return starling::utils::BdfManager::globalText(section, n); }

    std::unique_ptr<devserver::MarketService> market;
};

TEST_F(MarketEndToEnd, SearchPageAndBuyAnOfferThatArrivesInTheBag) {
    enter();
    auto d = openMarket();
    ASSERT_TRUE(d);
    // The first search, as the server read it, and its first page of the others' eleven offers.
    ASSERT_TRUE(run([&] { return shownIndexes(*d).size() == 5; }));
    EXPECT_EQ(records("search"), std::vector<std::string>{"search type=0 wear=0-999 rebirth=0-99 kind=1 blur=1 name="});
    EXPECT_EQ(shownIndexes(*d), (std::vector<std::string>{"101", "102", "103", "104", "105"}));
    EXPECT_EQ(d->m_buyCells[0]->m_cPriceLabel->text(), "1260");
    EXPECT_EQ(d->m_buyCells[0]->m_cTimeLabel->text(), "1天1小时1分钟");
    EXPECT_EQ(d->m_buyCells[1]->m_cTimeLabel->text(), "1小时0分钟");

    // The next page: asked, then moved to when the answer comes.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(ConsignSalesDialog::kNextBtn)));
    ASSERT_TRUE(run([&] { return d->m_iBuyPage == 2; }));
    EXPECT_EQ(records("page"), std::vector<std::string>{"page 1 type=0"});
    EXPECT_EQ(shownIndexes(*d), (std::vector<std::string>{"106", "107", "108", "109", "110"}));

    // Buying 106 (20 potions for 30 + 2): the question with the cell's texts, the index sent.
    const int before = ui::bag::getItemCount(8905);
    const auto cell = d->m_buyCells[0];
    ASSERT_TRUE(testsupport::tap(*stage, *cell));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(ConsignSalesDialog::kBuyBtn)));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title,
              starling::utils::sprintf(text("consign", 12), "32", "20", rt::toStringRadix(cell->nameColor(), 16), "寄售药水"));
    ASSERT_TRUE(tapAlert(1));
    ASSERT_TRUE(run([&] { return ui::bag::getItemCount(8905) == before + 20; }));
    EXPECT_EQ(records("buy"), std::vector<std::string>{"buy index=106 gold=0 commission=0"});
    ASSERT_TRUE(run([&] { return Game::mainPlayer()->m_dwGold() == 15800 - 32; }));
    EXPECT_EQ(market->gold(), 15800u - 32);

    // A name search and its end.
    d->getEdit(ConsignSalesDialog::kSearchEdit)->setText("头盔");
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(ConsignSalesDialog::kSearchBtn)));
    ASSERT_TRUE(run([&] { return shownIndexes(*d) == std::vector<std::string>{"102", "109"}; }));
    EXPECT_EQ(d->m_iBuyPage, 1);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(ConsignSalesDialog::kCloseSearchBtn)));
    ASSERT_TRUE(run([&] { return shownIndexes(*d).size() == 5; }));
    EXPECT_EQ(records("search").back(), "search type=0 wear=0-999 rebirth=0-99 kind=1 blur=1 name=");
    // The chosen level entry again, from the level list its head opens, sends nothing.
    const size_t searches = records("search").size();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getPanel(ConsignSalesDialog::kLevelHead)));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getLabel(14)));
    EXPECT_FALSE(d->getPanel(ConsignSalesDialog::kLevelList)->visible());
    settle(30);
    EXPECT_EQ(records("search").size(), searches);
}

TEST_F(MarketEndToEnd, SellFromTheBagThenTakeAnOfferBackFromTheShelf) {
    enter();
    auto d = openMarket();
    ASSERT_TRUE(d);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getTabButton(3)));
    ASSERT_FALSE(d->m_items.empty());
    const auto gems = std::find_if(d->m_items.begin(), d->m_items.end(), [](const auto& c) {
        return c->m_cItem() && c->m_cItem()->dwBaseID == 8904;
    });
    ASSERT_NE(gems, d->m_items.end());
    ASSERT_TRUE(testsupport::tap(*stage, **gems));
    d->getEdit(ConsignSalesDialog::kPriceEdit)->setText("10");
    d->getEdit(ConsignSalesDialog::kPriceEdit)->dispatchEventWith(Event::CHANGE);
    EXPECT_EQ(d->getLabel(ConsignSalesDialog::kTotalLabel)->text(), "30");
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(83)));  // 24 hours for 500
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(ConsignSalesDialog::kSellBtn)));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    ASSERT_TRUE(tapAlert(1));
    // The server takes the gems out of the bag: the grid and the panel empty.
    ASSERT_TRUE(run([&] { return ui::bag::getItemCount(8904) == 0; }));
    settle(2);
    EXPECT_EQ(records("sell"), std::vector<std::string>{"sell id=89041 count=3 minutes=1440 price=10"});
    EXPECT_EQ(d->getLabel(ConsignSalesDialog::kSalesName)->text(), "");
    ASSERT_TRUE(run([&] { return Game::mainPlayer()->m_dwGold() == 15800 - 500; }));
    EXPECT_EQ(d->getLabel(ConsignSalesDialog::kGoldLabel)->text(), "15300");

    // The shelf: the sample's two own offers and the new one.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getTabButton(4)));
    ASSERT_TRUE(run([&] { return d->m_shelfCells.size() == 5 && d->m_shelfCells[2]->isVisible(); }));
    EXPECT_EQ(records("page").back(), "page 0 type=1");
    EXPECT_EQ(d->m_shelfCells[0]->m_iDwIndex, "112");
    EXPECT_EQ(d->m_shelfCells[2]->m_cPriceLabel->text(), "10");
    const int necklaces = ui::bag::getItemCount(8902);
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_shelfCells[0]->m_cOutBtn));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    ASSERT_TRUE(tapAlert(1));
    ASSERT_TRUE(run([&] { return ui::bag::getItemCount(8902) == necklaces + 1; }));
    EXPECT_EQ(records("takeback"), std::vector<std::string>{"takeback index=112 type=1"});
}

// A question asked of one offer buys or takes back that offer, even when the next page's answer
// refills the cells between the question and OK.
TEST_F(MarketEndToEnd, TheConfirmedOfferIsTheOneSentWhenTheNextPageArrivesBeforeOk) {
    enter("\noffer index=114 base=8903 price=40 left=600 type=1 own=1\n"
          "offer index=115 base=8903 price=41 left=600 type=1 own=1\n"
          "offer index=116 base=8903 price=42 left=600 type=1 own=1\n"
          "offer index=117 base=8905 price=43 left=600 type=0 own=1\n");
    auto d = openMarket();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return shownIndexes(*d).size() == 5; }));
    ASSERT_EQ(d->m_buyCells[0]->m_iDwIndex, "101");

    // The next page is asked, then offer 101 chosen and bought before the answer comes.
    const int boots = ui::bag::getItemCount(8900);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(ConsignSalesDialog::kNextBtn)));
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_buyCells[0]));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(ConsignSalesDialog::kBuyBtn)));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_NE(ui::alertdialogmanager::current()->title.find("1260"), std::string::npos);
    ASSERT_TRUE(run([&] { return d->m_iBuyPage == 2; }));
    ASSERT_EQ(d->m_buyCells[0]->m_iDwIndex, "106");
    ASSERT_TRUE(tapAlert(1));
    ASSERT_TRUE(run([&] { return ui::bag::getItemCount(8900) == boots + 1; }));
    EXPECT_EQ(records("buy"), std::vector<std::string>{"buy index=101 gold=0 commission=0"});
    ASSERT_TRUE(run([&] { return Game::mainPlayer()->m_dwGold() == 15800 - 1260; }));

    // The shelf's six own offers on two pages: 112 is asked about, page 2 arrives, OK takes 112.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getTabButton(4)));
    ASSERT_TRUE(run([&] { return d->m_shelfCells.size() == 5 && d->m_shelfCells[4]->isVisible(); }));
    ASSERT_EQ(d->m_shelfCells[0]->m_iDwIndex, "112");
    const int necklaces = ui::bag::getItemCount(8902);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(ConsignSalesDialog::kShelfNextBtn)));
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_shelfCells[0]->m_cOutBtn));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    ASSERT_TRUE(run([&] { return d->m_iShelfPage == 2; }));
    ASSERT_EQ(d->m_shelfCells[0]->m_iDwIndex, "117");
    ASSERT_TRUE(tapAlert(1));
    ASSERT_TRUE(run([&] { return ui::bag::getItemCount(8902) == necklaces + 1; }));
    EXPECT_EQ(records("takeback"), std::vector<std::string>{"takeback index=112 type=1"});
}

}  // namespace
