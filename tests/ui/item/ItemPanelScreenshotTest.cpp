// Pictures of the item cell and the detail panel on the headless stage with the sample world's
// kit: a row of cells (frames, icons, counts, levels, marks, the shine), the panel for a
// strengthened sword with refined lines, and the panel for a potion stack.
#include <gtest/gtest.h>

#include "ItemPanelFixture.h"
#include "StructDefines/cNpProperty.h"
#include "ui/item/itemboxContainerPanel.h"

namespace {

using itemtest::ItemPanel;
using C = ui::item::itemboxContainerPanel;
using ItemPanelScreenshot = ItemPanel;

TEST_F(ItemPanelScreenshot, ARowOfCells) {
    auto sword = item(itemtest::kSword, 1);
    sword->btStrengCount = 5;
    const std::shared_ptr<StructDefines::stItem> shown[] = {sword, item(itemtest::kPotion, 2, 20), item(itemtest::kMedal, 3),
                                                            item(itemtest::kRing, 4), item(itemtest::kJewel, 5, 12000000)};
    for (int i = 0; i < 5; ++i) {
        auto c = cell(C::TYPE_BAG, 200 + i * 100, 300);
        c->setitem(shown[i]);
        if (i == 3) c->setStronger(true);
        if (i == 4) c->setableDress(true);
    }
    auto soul = cell(C::TYPE_BAG, 700, 300);
    soul->setItemIdandCount(itemtest::kBracelet, 1, 0, 3);
    soul->setisSelect(true);
    for (int i = 0; i < 3; ++i) Game::IconAmiModel()->dispatchEvent(std::make_shared<starling::events::Event>(Game::kIconAniEvent));
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("item_cells"));
}

TEST_F(ItemPanelScreenshot, AStrengthenedSwordWithRefinedLines) {
    auto sword = item(itemtest::kSword, 1);
    sword->btStrengCount = 5;
    sword->btSoulCount = 3;
    sword->Nonpareils.push_back(std::make_shared<StructDefines::cNpProperty>(1, StructDefines::stItem::NONPAREIL_TYPE_Lucky, 3));
    for (int t : {22, 1}) sword->XL_Nonpareils.push_back(std::make_shared<StructDefines::cNpProperty>(1, t, 1550));
    sword->updataXLprops();
    panel()->showitempanel(sword, C::TYPE_BAG, nullptr, 0, starling::geom::Point(300, 0));
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("item_panel_sword"));
}

TEST_F(ItemPanelScreenshot, APotionStack) {
    panel()->showitempanel(item(itemtest::kPotion, 2, 20), C::TYPE_BAG, nullptr, 0, starling::geom::Point(300, 0));
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("item_panel_potion"));
}

}  // namespace
