// The item cell and detail panel against the test server's item service, on the own character in
// the sample town: the server's bag shown as cells in a holder of the test, wearing and taking
// off a sword, using and splitting a potion stack, a batch use, discarding a valuable item that
// the server protects, a take-off into a full bag, and the body-training line of a worn item from
// the sample world's script answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/ItemService.h"
#include "devserver/ScriptService.h"
#include "devserver/WorldService.h"
#include "starling/events/Event.h"
#include "support/HudLayout.h"
#include "support/ItemTexts.h"
#include "support/KitAssets.h"
#include "support/starling/Tap.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/game/ShownNotices.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/item/itemshowpanel.h"

namespace {

using ui::bag;
using ui::item::itembox;
using ui::item::itemshowpanel;
using C = ui::item::itemboxContainerPanel;

std::string key(uint32_t n) { return std::to_string(n & 255) + "_" + std::to_string(n >> 8) + "_0_0_0_0_0_0"; }

class ItemPanelEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        OwnCharacterSession::SetUp();
        enterWorld(devserver::parseWorldScenario("carry bag id=41 base=7001 index=0\n"
                                                 "carry bag id=42 base=7002 index=1 count=20\n"
                                                 "carry bag id=43 base=7003 index=2 protect=1\n"),
                   false, [this] {
                       // The sample world's script answers, as the test server reads them.
                       scripts = std::make_unique<devserver::ScriptService>(game, 0);
                       for (auto& a : devserver::parseAutoPlayScenario(testsupport::hudKitSource("assets/creatures/world.txt")).answers)
                           scripts->answer(std::move(a));
                   });
        testsupport::installItemTexts(testsupport::hudKitSource("assets/texts/itemcell.json"), false);
        testsupport::installItemTexts(testsupport::hudKitSource("assets/texts/lianti.json"), false);
        testsupport::installKitLayout(dir, "itemshowpanel");
        testsupport::installKitLayout(dir, "ui_lianti");
        installUiLayers({"ui_base", "itemicons", "ui_itemshowpanel", "ui_alert"});
        // The cells show their pictures (the quality frame takes the cell's touches).
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "itemicons", "ui_itemshowpanel"});
        items = worldService->items();
        ASSERT_TRUE(items);
        ASSERT_TRUE(run([] { return bag::m_cAllItemMap->size() == 3; }, 600));
        // The test's row of cells lies under the windows, as the bag's cells do.
        holder = std::make_shared<component::K3Panel>();
        stage->root()->addChildAt(holder, stage->root()->getChildIndex(layers[0].get()));
    }
    void TearDown() override {
        if (auto p = itemshowpanel::instance()) p->Close();
        if (holder) holder->removeFromParent(true);
        OwnCharacterSession::TearDown();
        scripts.reset();
    }

    // A cell of the list type showing the stored record.
    std::shared_ptr<itembox> cell(int type, const std::shared_ptr<StructDefines::stItem>& record) {
        auto c = std::make_shared<itembox>(type);
        c->setitem(record);
        c->setPosition(holder->numChildren() * itembox::ITEM_WIDTH, 100);
        holder->addChild(c);
        return c;
    }
    // The player's tap on a cell, then on a button of the detail panel it opens.
    void tapCell(const std::shared_ptr<itembox>& c) { ASSERT_TRUE(testsupport::tap(*stage, *c)); }
    void press(int id) { ASSERT_TRUE(testsupport::tap(*stage, *itemshowpanel::getme()->getButton(id))) << id; }
    static std::vector<int> row() {
        std::vector<int> ids;
        for (const auto& b : itemshowpanel::getme()->m_cBtnGroup)
            if (b->visible()) ids.push_back(b->ID());
        return ids;
    }
    std::vector<std::string> records(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& r : items->records())
            if (r.rfind(kind + " ", 0) == 0) out.push_back(r);
        return out;
    }
    std::vector<std::string> scriptCalls() const {
        std::vector<std::string> out;
        for (const auto& m : game.received())
            if (m.id == devserver::kScriptCallId) out.push_back(devserver::readScriptCall(m.message).text);
        return out;
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    devserver::ItemService* items = nullptr;
    std::shared_ptr<component::K3Panel> holder;
};

TEST_F(ItemPanelEndToEnd, WearTakeOffUseSplitAndDiscardGoThroughTheServer) {
    // The sword: wear and discard, at 0 and 250 in a row 400 wide.
    auto sword = cell(C::TYPE_BAG, bag::getstItem(key(41)));
    tapCell(sword);
    auto panel = itemshowpanel::getme();
    ASSERT_TRUE(panel->visible());
    EXPECT_EQ(row(), (std::vector<int>{22, 50}));
    EXPECT_EQ(panel->m_cBtnPanel->width(), 400);
    EXPECT_EQ(panel->getButton(50)->x(), 250);
    press(22);
    EXPECT_FALSE(panel->visible());
    ASSERT_TRUE(run([] { return ui::character::characterDialog::getstItem(key(41)) != nullptr; }, 300));
    EXPECT_EQ(records("move"), (std::vector<std::string>{"move id=41 from=3:0 to=1:3"}));

    // Worn: take off, to the store's first free bag cell (0 again).
    auto worn = cell(C::TYPE_EQUIP, ui::character::characterDialog::getstItem(key(41)));
    tapCell(worn);
    EXPECT_EQ(row(), (std::vector<int>{23}));
    press(23);
    ASSERT_TRUE(run([] { return bag::getstItem(key(41)) != nullptr; }, 300));
    EXPECT_EQ(records("move").back(), "move id=41 from=1:3 to=3:0");

    // Twenty potions: use one, then split five off; the new stack arrives.
    auto potions = cell(C::TYPE_BAG, bag::getstItem(key(42)));
    tapCell(potions);
    EXPECT_EQ(row(), (std::vector<int>{26, 50, 101}));
    EXPECT_EQ(panel->m_cBtnPanel->width(), 510);
    for (int i = 0; i < 19; ++i) press(97);
    press(26);
    ASSERT_TRUE(run([] { return bag::getstItem(key(42))->count() == 19; }, 300));
    EXPECT_EQ(records("use"), (std::vector<std::string>{"use id=42"}));
    for (int i = 0; i < 4; ++i) press(98);
    press(101);
    ASSERT_TRUE(run([] { return bag::m_cAllItemMap->size() == 4; }, 300));
    EXPECT_EQ(records("split"), (std::vector<std::string>{"split id=42 count=5"}));
    EXPECT_EQ(bag::getstItem(key(42))->count(), 14);
    EXPECT_EQ(bag::getstItem(key(44))->count(), 5);
    // Five at once of a batch-used item go to the server's script.
    press(26);
    const std::string batch = "LoopUseItem(7002,5," + panel->getItemBox()->m_cItem()->szI64IDstr() + ")";
    const auto batches = [&] {
        const auto all = scriptCalls();
        return std::count_if(all.begin(), all.end(), [&](const std::string& c) { return c.rfind("LoopUseItem", 0) == 0; });
    };
    ASSERT_TRUE(run([&] { return batches() == 1; }, 300));
    const auto all = scriptCalls();
    EXPECT_NE(std::find(all.begin(), all.end(), batch), all.end());

    // The level-90 medal asks first; the server protects it, so the client asks to destroy it.
    auto medal = cell(C::TYPE_BAG, bag::getstItem(key(43)));
    tapCell(medal);
    press(50);
    EXPECT_TRUE(records("discard").empty());
    ASSERT_TRUE(ui::alertdialogmanager::current());
    ASSERT_TRUE(tapAlert(1));
    ASSERT_TRUE(run([] { return ui::alertdialogmanager::current().has_value(); }, 300));
    EXPECT_EQ(records("discard"), (std::vector<std::string>{"discard id=43"}));
    ASSERT_TRUE(tapAlert(1));
    ASSERT_TRUE(run([] { return bag::getstItem(key(43)) == nullptr; }, 300));
    EXPECT_EQ(records("destroy"), (std::vector<std::string>{"destroy id=43"}));
}

TEST_F(ItemPanelEndToEnd, TakingOffIntoAFullBagSendsNothing) {
    tapCell(cell(C::TYPE_BAG, bag::getstItem(key(41))));
    press(22);
    ASSERT_TRUE(run([] { return ui::character::characterDialog::getstItem(key(41)) != nullptr; }, 300));
    // Cell 0, left by the sword, taken in the client's store: its three cells are all taken.
    auto filler = std::make_shared<StructDefines::stItem>();
    filler->cloneitem(*bag::getstItem(key(42)));
    filler->setI64ItemID(std::make_shared<rt::ByteArray>(std::vector<uint8_t>{99, 0, 0, 0, 0, 0, 0, 0}));
    filler->location->btIndex = 0;
    bag::addItem(filler);
    bag::COUNT_MAX = 3;
    tapCell(cell(C::TYPE_EQUIP, ui::character::characterDialog::getstItem(key(41))));
    press(23);
    settle(20);
    EXPECT_EQ(records("move").size(), 1u);
    EXPECT_EQ(testsupport::lastShownNotice(), starling::utils::BdfManager::globalText("bossTreasure", 0));
    bag::COUNT_MAX = 90;
}

TEST_F(ItemPanelEndToEnd, AWornItemShowsTheServersBodyTrainingLine) {
    tapCell(cell(C::TYPE_BAG, bag::getstItem(key(41))));
    press(22);
    ASSERT_TRUE(run([] { return ui::character::characterDialog::getstItem(key(41)) != nullptr; }, 300));
    auto worn = cell(C::TYPE_EQUIP, ui::character::characterDialog::getstItem(key(41)));
    worn->LianTiBool = 3;
    tapCell(worn);
    auto panel = itemshowpanel::getme();
    ASSERT_TRUE(run([&] { return panel->getPanel(111)->visible(); }, 300));
    EXPECT_TRUE(scripts->waitForCall(itemshowpanel::kLianTiCall, std::chrono::milliseconds(0)).has_value());
    // Level 12: the second grade's fourth step.
    EXPECT_NE(panel->getLabel(113)->text().find("练体:灵体4阶"), std::string::npos) << panel->getLabel(113)->text();
}

}  // namespace
