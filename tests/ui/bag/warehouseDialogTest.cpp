// The warehouse window: open and locked cells from the server's status, opening a cell, the
// arrange cool-down, drawing its store and closing beside the bag.
#include <gtest/gtest.h>

#include "ui/bag/BagFixture.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "ui/alertdialogmanager.h"
#include "support/Wait.h"

namespace bagtest {
namespace {

// Feeds the warehouse window replies of fields joined by "+", where the first field picks the
// kind: 0 is the first status, 1 the terms for a new cell and 2 the status after cells were
// opened. A status goes on with the open cells, the maximum and the number of locked cells to
// draw. The tests send one before they read any cells, as the window gets its cells from it.
// Opening steps frames until the window has a parent, because showing it may not attach it at
// once. The item store is static and works with no window at all.
class Warehouse : public Bag {
protected:
    std::shared_ptr<warehouseDialog> openWarehouse() {
        auto w = warehouseDialog::getme();
        w->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(w->parent()); }, [&] { stage.frame(); });
        EXPECT_TRUE(w->parent());
        return w;
    }
    static void reply(const std::string& fields) { ui::lua::LuaScript::script("opendialog`warehouseDialog`" + fields); }
};

TEST_F(Warehouse, TheStatusBuildsOpenCellsInRowsOfFourAndTheLockedCellsAfterThem) {
    warehouseDialog::addItem(item(7300, 1, 5, 2));
    warehouseDialog::addItem(item(7300, 2, 60, 2));  // past the open cells: not drawn
    auto w = openWarehouse();
    EXPECT_EQ(calls(), (std::vector<std::string>{"GetStorageCellStatus(warehouseDialog`0)"}));
    reply("0+40+100+4");
    const auto& cells = w->m_itemboxs();
    ASSERT_EQ(cells.size(), 40u);
    // Cell 39 is in column 3 (39 % 4) and row 9 (39 / 4), so it stands at x 297 and y 909. The
    // locked cells begin at place 40, which is row 10.
    EXPECT_EQ(cells[39]->parent()->x(), 3 * 99);
    EXPECT_EQ(cells[39]->parent()->y(), 9 * 101);
    EXPECT_TRUE(cells[5]->hasItem()) << "items that came before the status";
    ASSERT_EQ(w->m_lockers().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w->m_lockers()[size_t(i)]->x(), i * 99);
        EXPECT_EQ(w->m_lockers()[size_t(i)]->y(), 10 * 101);
    }
    EXPECT_EQ(w->getLabel(5)->text(), "仓库最多100格，已开启40格");
    EXPECT_EQ(w->NowNullIndex(), 0);

    // A locked cell asks for the terms; the answer asks the player; confirming opens a cell.
    forgetCalls();
    // (The locked cells lie below the sheet's view: the tap reaches one as its trigger.)
    w->m_lockers()[2]->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Getaddstoragecellinfo(warehouseDialog`1)"}));
    // The two texts after the kind go into the question as they are, the price first and the
    // amount second.
    reply("1+100元宝+一格");
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "开启新的仓库格子需要100元宝，一格。确定开启吗？");
    forgetCalls();
    ui::alertdialogmanager::pressButton(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"AddStorageCell(warehouseDialog`2)"}));

    // With 44 open cells the locked ones start in row 11 (44 / 4), at y 1111.
    reply("2+44+100+4");
    ASSERT_EQ(cells.size(), 44u) << "exactly the newly opened cells are added";
    EXPECT_EQ(w->m_lockers().size(), 4u);
    EXPECT_EQ(w->m_lockers()[0]->y(), 11 * 101) << "the locked cells follow cell 43";
    const auto sheet = w->getTouchSheet(11);
    const auto& content = sheet->getContents();
    const double end = std::min(0.0, sheet->height() - content->height() + 12);
    // The content has to be taller than the sheet, or the end would be 0 and the check would pass
    // without any scrolling.
    ASSERT_LT(end, 0);
    stage.frames(20, 16);
    EXPECT_NEAR(content->y(), end, 1) << "the sheet scrolls to its end";

    // Unknown replies and text where numbers belong.
    reply("9+1+1+1");
    EXPECT_EQ(cells.size(), 44u);
}

TEST_F(Warehouse, TheArrangeCoolDownCountsSecondsAndShowingRestartsWhatIsLeft) {
    auto w = openWarehouse();
    reply("0+40+100+4");
    w->cdBtn()->onClick();
    EXPECT_EQ(sentWith(0x0306).size(), 1u);
    // Zero and negative values both mean no wait: the button stays usable and the stored count is
    // 0, not -5.
    for (int s : {0, -5}) {
        w->setSortCD(s);
        EXPECT_TRUE(w->cdBtn()->touchable());
        EXPECT_EQ(w->m_cTimeCD, 0);
    }
    w->setSortCD(3);
    EXPECT_FALSE(w->cdBtn()->touchable());
    // 52 frames of 20 ms make 1040 ms, enough for one step but not for two, so the count goes from
    // 3 to 2.
    stage.frames(52, 20);  // a step of 1000 ms
    EXPECT_EQ(w->m_cTimeCD, 2);
    // Hiding and showing must neither lose the count nor start it again from 3.
    w->setVisible(false);
    w->setVisible(true);
    EXPECT_EQ(w->m_cTimeCD, 2);
    stage.frames(52, 20);  // a step of 1000 ms
    EXPECT_FALSE(w->cdBtn()->touchable()) << "restarted from 2: one step left";
    EXPECT_EQ(w->m_cTimeCD, 1);
    stage.frames(52, 20);  // a step of 1000 ms
    EXPECT_TRUE(w->cdBtn()->touchable());
    EXPECT_EQ(w->m_cTimeCD, 0);
}

TEST_F(Warehouse, ClosingTheWarehouseClosesAShownBagAndTheStoreOutlivesIt) {
    // A shown bag closes together with the warehouse, a hidden one stays. The one that stays is
    // closed by hand at the end of the round.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        auto b = openBag();
        b->setVisible(shown);
        openWarehouse()->onClose();
        EXPECT_FALSE(warehouseDialog::instance());
        EXPECT_EQ(bag::instance() == nullptr, shown);
        if (auto still = bag::instance()) still->Close();
    }
    warehouseDialog::addItem(item(7300, 3, 1, 2));
    // The second item is built just for its id; the record that gets deleted is the one the store
    // returns for it.
    warehouseDialog::delItem(warehouseDialog::getstItem(item(7300, 3, 1, 2)->getItemId()));
    EXPECT_EQ(warehouseDialog::m_cWareItemMap->size(), 0u);
    EXPECT_FALSE(warehouseDialog::instance()) << "deleting without the window only changes the store";
}

}  // namespace
}  // namespace bagtest
