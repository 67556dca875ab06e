// A picture of the warehouse beside the bag on the headless stage with the sample world's kit:
// the bag's cells framed by colour with a marked item, the warehouse's open cells with an item
// and its locked cells, and the wallets.
#include <gtest/gtest.h>

#include "ui/bag/BagFixture.h"

namespace bagtest {
namespace {

using BagScreenshot = Bag;

TEST_F(BagScreenshot, TheWarehouseBesideTheBagWithLockedCells) {
    Game::mainPlayer()->set_m_dwGold(1234);
    Game::mainPlayer()->set_m_dwMoney(56789);
    Game::mainPlayer()->set_m_nLevel(70);
    int i = 0;
    for (int base : {7300, 7301, 7302, 7303, 7304, 7002}) bag::addItem(item(base, uint32_t(10 + i), i)), ++i;
    warehouseDialog::addItem(item(7301, 50, 2, 2));
    auto b = openBag();
    b->openWarehouse();
    auto w = warehouseDialog::instance();
    w->setVisible(true);
    w->OnScriptMsg({"0+14+100+3"});
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("bag_warehouse"));
}

}  // namespace
}  // namespace bagtest
