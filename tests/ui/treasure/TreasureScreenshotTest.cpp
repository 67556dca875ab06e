// Pictures of the treasure lottery on the headless stage with the sample world's kit: the draw
// page with the showcase and both record lists after a draw, and the storage page with two
// items chosen.
#include <gtest/gtest.h>

#include "starling/events/Event.h"
#include "ui/treasure/TreasureFixture.h"
#include "ui/item/itemshowpanel.h"

namespace {

using namespace treasuretest;
using TreasureScreenshot = TreasureWindow;

TEST_F(TreasureScreenshot, TheDrawPageAfterADraw) {
    treasureData::getme()->infolst = {"[3区]张三+7401+1", "李四+7405+1", "王五+7408+1"};
    auto d = open();
    ASSERT_TRUE(d);
    d->OnScriptMsg({"4+120+7401=1+7402=2+7403=1+7404=5+7405=1"});
    stage.frames(10);
    EXPECT_TRUE(stage.matchesReference("treasure_draw_page"));
}

TEST_F(TreasureScreenshot, TheStoragePageWithTwoChosen) {
    treasureData::getme()->mytreasure = wins(14);
    auto d = open();
    ASSERT_TRUE(d);
    selectPage(*d, 1);
    const Grid g = grid(*d);
    ASSERT_EQ(g.cells.size(), 14u);
    // Each tap also shows the item's detail panel, put away for the picture.
    for (int i : {1, 6}) {
        tap(*g.cells[static_cast<size_t>(i)]);
        ASSERT_TRUE(ui::item::itemshowpanel::instance());
        ui::item::itemshowpanel::instance()->setVisible(false);
    }
    stage.frames(10);
    ASSERT_EQ(d->cur_selectlst, (std::vector<int>{2, 7}));
    EXPECT_TRUE(stage.matchesReference("treasure_storage_selected"));
}

}  // namespace
