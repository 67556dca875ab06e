// Pictures of the treasure lottery on the headless stage with the sample world's kit: the draw
// page with the showcase and both record lists after a draw, and the storage page with two
// items chosen.
#include <gtest/gtest.h>

#include "starling/events/Event.h"
#include "Game.h"
#include "creatures/MainPlayer.h"
#include "ui/treasure/TreasureFixture.h"
#include "ui/item/itemshowpanel.h"
#include "support/Wait.h"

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

TEST_F(TreasureScreenshot, TheExchangeOnTypeOneWithRecords) {
    Game::mainPlayer()->m_nJob = 1;
    treasureData::getme()->infolst2 = {"[2区]王五+8360+1", "赵六+8353+1"};
    ASSERT_TRUE(ui::treasure::treasure2dialog::checkOpen());
    auto d = ui::treasure::treasure2dialog::instance();
    ASSERT_TRUE(d);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->stage()); }, [&] { stage.frame(); });
    d->OnScriptMsg({"3+100+1001&8360=1&jf=100+1002&8361=1&jf=10+1003&8350=1&jf=300+1007&8350=1&8364=1-jf=50"});
    stage.frames(10);
    EXPECT_TRUE(stage.matchesReference("treasure_exchange_type1"));
}

}  // namespace
