// The festival merchant's window end to end: the own character in the sample town with six
// ornaments in the bag, against the test server, whose event service answers from
// assets/events/merchant.txt and whose item service replaces the recast item in the bag: the NPC
// talk's merchant function opens the window with the cover and the records, the grid holds the
// qualifying ornaments, a touch asks the price by the item's id, the recast goes out, the bag
// change re-lists the grid and the result shows with the own record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "creatures/MainPlayer.h"
#include "devserver/EventService.h"
#include "devserver/ItemService.h"
#include "devserver/ScriptService.h"
#include "Game.h"
#include "questMsg/npcdialog.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/map/MapViewFixture.h"
#include "StructDefines/stItem.h"
#include "support/starling/Tap.h"
#include "ui/active/YunMerchantDialog.h"
#include "ui/active/YunRecordCell.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"

namespace {

using ui::active::YunMerchantDialog;
using Strings = std::vector<std::string>;

// 1, 2 may be recast; 3 is of quality 2, 4 of rebirth level 0, 5 strengthened, 6 souled.
constexpr const char* kCarry =
    "carry bag id=1 base=10650 index=0\n"
    "carry bag id=2 base=10651 index=1\n"
    "carry bag id=3 base=10652 index=2\n"
    "carry bag id=4 base=10653 index=3\n"
    "carry bag id=5 base=10650 index=4 streng=3\n"
    "carry bag id=6 base=10651 index=5 soul=1\n";

class MerchantEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        enterWorld(devserver::parseWorldScenario(kCarry), false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            events = std::make_unique<devserver::EventService>(
                *scripts, devserver::readEventFolder(maptest::sourceDir() + "/assets/events"));
            auto* items = worldService->items();
            // The recast: the item leaves the bag and the result comes in its place.
            events->recastWith([items](const std::string& id2, const std::string& result) {
                const auto low = devserver::idLowWord(id2);
                if (!low) return;
                if (const auto gone = items->remove(*low, devserver::kBagContainer)) items->push(*gone);
                if (const auto got = items->give(std::atoi(devserver::splitFields(result, '=').front().c_str()), 1)) items->push(*got);
            });
        });
        installUiLayers({"ui_base", "ui_merchant", "ui_npctalk", "itemicons"});
        // The item pictures, which the game loads with the map: without them a cell has no frame
        // and takes no touch.
        testsupport::loadKitAssets(*stage, dir, {"itemicons"});
        for (const char* layout : {"merchant", "questdialog", "itemshowpanel"}) testsupport::installKitLayout(dir, layout);
        testsupport::installKitTexts({"merchant.json"});
        ASSERT_TRUE(run([&] { return ui::bag::m_cAllItemMap->size() == 6; }, 600));
    }
    void TearDown() override {
        if (auto d = YunMerchantDialog::instance()) d->Close();
        events.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    Strings calls() const {
        Strings out;
        for (const auto& c : scripts->calls()) out.push_back(c.text);
        return out;
    }
    // A player's tap on a control, once it is shown and laid out.
    ::testing::AssertionResult tap(const starling::display::DisplayObject& control) {
        run([&] { return bool(testsupport::reachable(*stage, control)); }, 300);
        return testsupport::tap(*stage, control);
    }
    bool recorded(const std::string& call) {
        return run([&] {
            const auto all = calls();
            return std::find(all.begin(), all.end(), call) != all.end();
        });
    }
    static std::vector<int> grid(const YunMerchantDialog& d) {
        std::vector<int> out;
        for (const auto& c : d.m_items)
            if (c->hasItem()) out.push_back(c->getStitem()->ItemBase->id);
        return out;
    }
    static Strings records(const YunMerchantDialog& d) {
        Strings out;
        for (const auto& r : d.getListBox(YunMerchantDialog::kRecordList)->getAllChild())
            if (auto c = std::dynamic_pointer_cast<ui::active::YunRecordCell>(r)) out.push_back(c->m_cLabel->text());
        return out;
    }
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::EventService> events;
};

TEST_F(MerchantEndToEnd, TalkTouchRecastAndTheResult) {
    auto talk = questMsg::npcdialog::getme();
    talk->openfunNpcdialog("YunMerchantDialog_1");
    auto d = YunMerchantDialog::instance();
    ASSERT_TRUE(d);
    EXPECT_TRUE(ui::control::showBGPanel);
    ASSERT_TRUE(recorded("JieRishengmishangrenChange(YunMerchantDialog`0,0,0)"));
    // The records: the tag removed; the rich-text name (holding "=") has no item and is left out.
    ASSERT_TRUE(run([&] { return d->nComplete && records(*d).size() == 2; }));
    EXPECT_NE(records(*d)[0].find(">Ada<"), std::string::npos) << records(*d)[0];
    EXPECT_EQ(grid(*d), (std::vector<int>{10650, 10651}));
    EXPECT_EQ(d->m_items[1]->parent()->x(), 109);

    const std::string id2 = d->m_items[0]->getStitem()->getItemId2();
    ASSERT_TRUE(tap(*d->m_items[0]));
    ASSERT_TRUE(recorded("JieRishengmishangrenChange(YunMerchantDialog`1,1," + id2 + ")"));
    ASSERT_TRUE(run([&] { return d->getLabel(YunMerchantDialog::kPrice)->text() == "100"; }));
    EXPECT_TRUE(d->m_cCurItem->hasItem());
    EXPECT_EQ(d->m_mayItems[1]->getStitem()->ItemBase->id, 10655);

    Game::mainPlayer()->set_m_dwMoney(1000);
    ASSERT_TRUE(tap(*d->getButton(YunMerchantDialog::kRecastBtn)));
    ASSERT_TRUE(recorded("JieRishengmishangrenChange(YunMerchantDialog`2,2," + id2 + ")"));
    ASSERT_TRUE(run([&] { return d->gotShown(); }));
    EXPECT_EQ(d->m_getItem->getStitem()->ItemBase->id, 10655);
    EXPECT_EQ(records(*d).size(), 3u);
    // The bag's replacement re-listed the grid: the recast item gone, its result there.
    ASSERT_TRUE(run([&] { return grid(*d) == std::vector<int>{10651, 10655}; }));
    EXPECT_EQ(events->merchantRecasts("YunMerchantDialog"), (Strings{id2}));
}

// A double tap on the recast sends one recast; once its answer came, the next tap recasts again.
TEST_F(MerchantEndToEnd, ADoubleTapRecastsOnce) {
    questMsg::npcdialog::getme()->openfunNpcdialog("YunMerchantDialog_1");
    auto d = YunMerchantDialog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->nComplete && grid(*d).size() == 2; }));
    const std::string id2 = d->m_items[0]->getStitem()->getItemId2();
    ASSERT_TRUE(tap(*d->m_items[0]));
    ASSERT_TRUE(run([&] { return d->getLabel(YunMerchantDialog::kPrice)->text() == "100"; }));
    Game::mainPlayer()->set_m_dwMoney(1000);
    const auto recast = d->getButton(YunMerchantDialog::kRecastBtn);
    ASSERT_TRUE(tap(*recast));
    ASSERT_TRUE(tap(*recast));
    ASSERT_TRUE(run([&] { return d->gotShown(); }));

    // The next item, recast after the answer: a second request, which the server reads after
    // anything the double tap sent.
    ASSERT_TRUE(run([&] { return grid(*d) == std::vector<int>{10651, 10655}; }));
    const std::string next = d->m_items[0]->getStitem()->getItemId2();
    // The result's cover takes the first touch away.
    ASSERT_TRUE(tap(*d->m_cCoverCanvas));
    ASSERT_FALSE(d->gotShown());
    ASSERT_TRUE(tap(*d->m_items[0]));
    ASSERT_TRUE(run([&] { return d->m_cCurItem->hasItem() && d->m_cCurItem->getStitem()->getItemId2() == next; }));
    ASSERT_TRUE(tap(*recast));
    ASSERT_TRUE(run([&] { return events->merchantRecasts("YunMerchantDialog").size() == 2; }));
    EXPECT_EQ(events->merchantRecasts("YunMerchantDialog"), (Strings{id2, next}));
}

}  // namespace
