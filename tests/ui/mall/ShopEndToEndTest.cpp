// The shop end to end: the own character in the sample town against the test server, whose mall
// sends the sample world's list when asked and prices the purchases from it against its wallet.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "devserver/MallService.h"
#include "devserver/PlayerValues.h"
#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "starling/media/AudioEngine.h"
#include "starling/media/RecordingAudioDevice.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Sound.h"
#include "support/ShortTone.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/game/ShownNotices.h"
#include "support/starling/Tap.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/malldialog.h"
#include "ui/mall/mallitemcell.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using ui::mall::malldialog;
using ui::mall::mallitemcell;
using ui::setting::MsgDef::stUserSettingsEndecoder;

// All the state of one shop visit: the session's game server, the mall service with its own
// wallet, and the client's static mall list. The device is only created here; the test installs it
// once it needs sound, and TearDown takes it out again.
class ShopEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    // The gold check at the end is an ASSERT inside a helper, so a failure there leaves enter()
    // only and the test body still goes on.
    void enter() {
        valuesAfterReady = devserver::demoPlayerValues(1);
        // The item service holds the bag the purchases go to.
        devserver::WorldScenario world;
        world.items.active = true;
        // The mall is built in the callback, not before the call, because it needs worldService,
        // and it has to be listening when the client asks for the list on entry.
        enterWorld(std::move(world), false, [&] {
            mall = std::make_unique<devserver::MallService>(
                game, devserver::parseMall(maptest::kitSource("assets/mall/mall.txt")), worldService->items());
        });
        installUiLayers({"ui_base", "ui_shop"});
        const auto layout = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/shopdialog.json"),
                                                          assetkit::LayoutWriter::Encoding::Json, false);
        app("assets/ui/shopdialog.Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        const auto texts = assetkit::GlobalTextWriter::encode(
            assetkit::GlobalTextWriter::fromSource(maptest::kitSource("assets/texts/shop.json")));
        starling::utils::BdfManager::resetGlobalString();
        // The table must be stored under its name first, since setGlobalString is given nothing
        // but that name.
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(texts));
        starling::utils::BdfManager::setGlobalString("string");
        // The player's values come over the connection some frames after entry. Waiting for the
        // gold here lets the tests read the shop's labels without a race.
        ASSERT_TRUE(run([&] { return Game::mainPlayer()->m_dwGold() == 15800; }));
    }
    void TearDown() override {
        if (auto d = malldialog::instance()) d->Close();
        starling::media::AudioEngine::instance().installDevice(nullptr);
        // The list is static and outlives the fixture; left alone, its rows would still be there
        // for the next test in the process.
        ui::mall::MallAllDatas::data = rt::Value::newArray();
        OwnCharacterSession::TearDown();
    }
    std::shared_ptr<malldialog> openShop() {
        ui::lua::LuaScript::script("opendialog`malldialog");
        auto d = malldialog::instance();
        // ASSERT cannot be used in a function that returns a value. A missing dialog is therefore
        // caught by the null check in the wait below, which then fails, and the caller gets null.
        EXPECT_TRUE(d);
        if (!run([&] { return d && d->nComplete && d->stage(); }, 600)) {
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return d;
    }
    // Matches by prefix: rfind from position 0 can only find kind at the very start of a record.
    std::vector<std::string> mallRecords(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& r : mall->records())
            if (r.rfind(kind, 0) == 0) out.push_back(r);
        return out;
    }
    // Goes through everything the server received; messages that are not purchases give an empty
    // optional and are skipped.
    std::vector<devserver::MallBuy> purchases() const {
        std::vector<devserver::MallBuy> out;
        for (const auto& m : game.received())
            if (auto b = devserver::readMallBuy(m.message)) out.push_back(*b);
        return out;
    }
    // The entry's cell on the grid.
    static std::shared_ptr<mallitemcell> cellOf(const malldialog& d, uint32_t item) {
        // Searches only the cells now on the sheet, so the entry's tab must be open. An absent
        // item gives null, which callers that use the result directly do not survive.
        const auto sheet = d.getTouchSheet(malldialog::kSheet);
        for (int i = 0; i < sheet->getContentNumChild(); ++i) {
            auto c = std::dynamic_pointer_cast<mallitemcell>(sheet->getContentChild(i));
            if (c && c->data.get("dwItemid").toUint() == item) return c;
        }
        return nullptr;
    }

    std::unique_ptr<devserver::MallService> mall;
    std::shared_ptr<starling::media::RecordingAudioDevice> device =
        std::make_shared<starling::media::RecordingAudioDevice>();
};

// The steps build on one another through one wallet: 15800 gold, less 750, is 15050, and less 100
// is 14950.
TEST_F(ShopEndToEnd, TheListArrivesOnEntryAndAPurchaseIsPricedByTheServer) {
    enter();
    // Entering the game asked once for the list, which arrived whole.
    ASSERT_TRUE(run([&] { return ui::mall::MallAllDatas::data.asArray()->length() == 26; }));
    EXPECT_EQ(mallRecords("catalogue").size(), 1u);

    auto d = openShop();
    ASSERT_TRUE(d);
    EXPECT_TRUE(ui::control::showBGPanel);
    EXPECT_EQ(d->tabtyep, 1);
    EXPECT_EQ(d->getLabel(malldialog::kGoldLabel)->text(), "15800");
    EXPECT_EQ(d->getLabel(malldialog::kBindGoldLabel)->text(), "2600");
    EXPECT_EQ(d->getLabel(malldialog::kMoneyLabel)->text(), "120");
    EXPECT_EQ(d->getLabel(malldialog::kBindMoneyLabel)->text(), "30");

    // Three units of 7402 (250 gold, five pieces a unit), with effect sounds on.
    starling::media::AudioEngine::instance().installDevice(device);
    auto buy = testsupport::shortTone();
    starling::utils::AssetManager::getme()->addSound("sound_sys_buy", buy);
    stUserSettingsEndecoder::settinginfo()->setBoEfMusic(true);
    stage->frame(1000);
    // The bag may already hold some of the item, so the purchase is checked as a difference: 3
    // units of 5 pieces add 15.
    const int before = ui::bag::getItemCount(7402);
    ASSERT_TRUE(testsupport::tap(*stage, *cellOf(*d, 7402)->getButton(mallitemcell::kBuyBtn)));
    EXPECT_EQ(d->getLabel(malldialog::kTotalLabel)->text(), "250");
    // With one unit chosen the knob stands at its lower end; the two taps on plus then raise the
    // count to 3.
    EXPECT_EQ(d->m_cAllBtn->x(), static_cast<int>(d->knobLower()));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(malldialog::kPlusBtn)));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(malldialog::kPlusBtn)));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(malldialog::kBuyBtn)));
    ASSERT_TRUE(run([&] { return d->getLabel(malldialog::kGoldLabel)->text() == "15050"; }));
    const auto bought = purchases();
    // Three units travel as one message with a count of 3, not as three messages.
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].item, 7402u);
    EXPECT_EQ(bought[0].count, 3);
    EXPECT_EQ(bought[0].type, 1);
    EXPECT_EQ(bought[0].cost, 1);
    EXPECT_EQ(mall->wallet().gold, 15050u);
    ASSERT_TRUE(run([&] { return ui::bag::getItemCount(7402) == before + 15; }));
    ASSERT_TRUE(run([&] { return buy->sampledata != nullptr; })) << "the buy sound";

    // With effect sounds off the purchase is silent.
    stUserSettingsEndecoder::settinginfo()->setBoEfMusic(false);
    stage->frame(1000);
    auto quiet = testsupport::shortTone();
    // Registered under the same name with a fresh tone, because the first one already has its
    // samples and could not show a second play.
    starling::utils::AssetManager::getme()->addSound("sound_sys_buy", quiet);
    ASSERT_TRUE(testsupport::tap(*stage, *cellOf(*d, 7401)->getButton(mallitemcell::kBuyBtn)));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(malldialog::kBuyBtn)));
    ASSERT_TRUE(run([&] { return d->getLabel(malldialog::kGoldLabel)->text() == "14950"; }));
    // Silence cannot be waited for, so some time passes first; otherwise the check could succeed
    // before a late sound had started.
    settle(10);
    EXPECT_FALSE(quiet->sampledata);

    // Too little money: 200 money of 120. The refusal's text, and the wallet stays.
    testsupport::clearShownNotices();
    // The tab is changed before the look-up because 7410 has no cell on the first one.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(58)));
    ASSERT_TRUE(testsupport::tap(*stage, *cellOf(*d, 7410)->getButton(mallitemcell::kBuyBtn)));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(malldialog::kBuyBtn)));
    ASSERT_TRUE(run([&] { return !testsupport::shownNotices().empty(); }));
    // The expected text is read from the loaded table under code 3, so rewording the kit's text
    // does not break the test.
    EXPECT_EQ(testsupport::shownNotices(), std::vector<std::string>{starling::utils::BdfManager::globalText("npctrade", 3)});
    EXPECT_EQ(d->getLabel(malldialog::kMoneyLabel)->text(), "120");
    EXPECT_EQ(mall->wallet().money, 120u);

    // A second list pushed replaces the first; the open shop shows it at its next tab.
    mall->setEntries({{7405, false, 1, 1, 2, 1}});
    ASSERT_TRUE(run([&] { return ui::mall::MallAllDatas::data.asArray()->length() == 1; }));
    // The new entry is in category 1, so the shop goes back to that tab, which refills the sheet
    // from the new list.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(55)));
    ASSERT_TRUE(cellOf(*d, 7405));
    // A single child shows that the cells of the earlier list are gone, not merely joined by the
    // new one.
    EXPECT_EQ(d->getTouchSheet(malldialog::kSheet)->getContentNumChild(), 1);
}

}  // namespace
