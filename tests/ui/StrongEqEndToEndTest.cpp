// The better-equipment prompt against the test server's item service, on the own character in
// the sample town: a bag holding a better ring is offered for the weaker ring slot on entry, the
// prompt's accept sends one put-on request and shows the next candidate at once, the confirmed
// move lands the ring in the worn store, and the ability update that follows shows the attack
// gain as a pop on the main screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devserver/ItemService.h"
#include "devserver/PlayerValues.h"
#include "devserver/WorldService.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "support/HudLayout.h"
#include "support/ItemTexts.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/StrongEqManager.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/porpertyBomb.h"

namespace {

using ui::StrongEqManager;
using ui::character::characterDialog;

class StrongEqEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        OwnCharacterSession::SetUp();
        // Worn: a helmet, the warrior's necklace and a ring on the left (score 70); the right
        // ring slot is empty. The bag: a better ring (150), a weaker one (35) and shoes.
        const std::string scenario =
            "carry worn id=101 base=7106 index=0\n"
            "carry worn id=102 base=7110 index=1\n"
            "carry worn id=103 base=7101 index=6\n"
            "carry bag id=201 base=7102 index=0\n"
            "carry bag id=202 base=7100 index=1\n"
            "carry bag id=203 base=7116 index=2\n"
            "eqgain tmp=1000 ability=420,180,40,20\n";
        enterWorld(devserver::parseWorldScenario(scenario), false, [&] {
            testsupport::installHudLayout(dir);
            stage->root()->addChild(ui::control::getme());
        });
        testsupport::installItemTexts("", false);
        items = worldService->items();
        ASSERT_TRUE(items);
    }

    devserver::ItemService* items = nullptr;
};

TEST_F(StrongEqEndToEnd, ABetterRingIsOfferedPutOnAndItsGainShown) {
    const auto hud = ui::control::instance();
    ASSERT_TRUE(hud);
    const auto& eq = StrongEqManager::Instance();
    ASSERT_TRUE(run([&] { return characterDialog::m_cEquipArr->size() == 3 && ui::bag::m_cAllItemMap->size() == 3; }, 600));
    ASSERT_EQ(hud->m_strongerEqIndex, 7) << "the empty right side is the weaker one";
    EXPECT_EQ(hud->m_strongerEqItem->dwBaseID, 7102);
    ASSERT_TRUE(eq->candidate(8));
    EXPECT_FALSE(eq->candidate(6)) << "the weaker ring beats no side";

    // The pictures of the gain.
    testsupport::loadKitAssets(*stage, dir, {"ui_control", "main_hpnumber"});
    // The abilities before the change.
    items->push(devserver::makeAbilities(1000, {420, 180, 30, 15}, {}));
    settle(10);

    // The prompt's accept.
    hud->oneqStrongerEq(0);
    EXPECT_EQ(hud->m_strongerEqIndex, 8) << "the next candidate at once";
    ASSERT_TRUE(run([&] { return characterDialog::getIndexstItem(7) != nullptr; }, 300));
    EXPECT_EQ(characterDialog::getIndexstItem(7)->dwBaseID, 7102);
    EXPECT_FALSE(ui::bag::getIndexstItem(0));
    int moves = 0;
    for (const auto& m : game.received()) {
        if (m.id != devserver::kItemMoveId) continue;
        ++moves;
        const auto r = devserver::readMoveRequest(m.message);
        ASSERT_TRUE(r);
        EXPECT_EQ(m.body().size(), 22u);
        EXPECT_EQ(r->idLow, 201u);
        EXPECT_EQ(r->idHigh, 0u);
        EXPECT_EQ(r->from.where, devserver::kBagContainer);
        EXPECT_EQ(r->from.index, 0);
        EXPECT_EQ(r->to.where, devserver::kWornContainer);
        EXPECT_EQ(r->to.table, 0);
        EXPECT_EQ(r->to.index, 7);
    }
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(hud->m_strongerEqIndex, 8) << "the accepted candidate was already dropped: the worn test changes nothing";

    // The ability update after the put-on: DC 15-30 became 20-40.
    ASSERT_TRUE(run([&] { return eq->movesp != nullptr; }, 300));
    EXPECT_FALSE(eq->isChangeEq);
    const auto layer = hud->getPanel(136);
    ASSERT_TRUE(layer);
    EXPECT_EQ(eq->movesp->parent(), layer.get());
    ASSERT_EQ(eq->movesp->numChildren(), 1);
    const auto pop = std::dynamic_pointer_cast<ui::porpertyBomb>(eq->movesp->getChildAt(0));
    ASSERT_TRUE(pop);
    const auto title = std::dynamic_pointer_cast<starling::display::Image>(pop->getChildAt(0));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->texture(), starling::utils::AssetManager::getme()->getTexture("main_wlgj_1"));
    EXPECT_EQ(pop->numChildren(), 5) << "the title and 5-10";
}

}  // namespace
