// Pictures of the forging window's strengthening tab on the headless stage with the sample
// world's kit: a level-5 blade with its stars, odds and costs, and a fully strengthened one; the
// transfer tab with both items, the preview and the quote; the infusion tab with the quick-buy
// panel slid out; the recycle tab.
#include "ui/forging/ForgingFixture.h"

#include "component/K3Tab.h"
#include "rt/Array.h"
#include "ui/mall/MallAllDatas.h"

namespace forgingtest {
namespace {

using ForgingScreenshot = ForgingWindow;

TEST_F(ForgingScreenshot, ALevelFiveBladeWithStarsAndOdds) {
    auto w = open();
    w->setItembaseMsg(carried(kSword, 3, 5));
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("forging_level5"));
}

TEST_F(ForgingScreenshot, AFullyStrengthenedBlade) {
    auto w = open();
    w->setItembaseMsg(carried(kSword, 3, 12));
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("forging_full"));
}

TEST_F(ForgingScreenshot, TheTransferTabWithItsPreviewAndQuote) {
    auto w = open();
    w->getTab(forgingDialog::kTab)->setSelectIndex(1);
    w->setItembaseMsg(carried(9201, 4, 0));
    w->setItembaseMsg(carried(kSword, 3, 5, 1));
    w->OnScriptMsg({"3+1+cost=2500"});
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("forging_transfer"));
}

TEST_F(ForgingScreenshot, TheInfusionTabWithTheQuickBuyPanelOut) {
    ui::mall::MallAllDatas::data = rt::Value::newArray();
    for (const auto& [item, price] : {std::pair{68u, 30u}, std::pair{69u, 88u}}) {
        auto entry = rt::Value::newObject();
        entry.set("dwItemid", rt::Value(item));
        entry.set("dwPrices", rt::Value(price));
        ui::mall::MallAllDatas::data.asArray()->push(entry);
    }
    auto w = open();
    w->getTab(forgingDialog::kTab)->setSelectIndex(2);
    w->OnScriptMsg({"7+300"});
    auto blade = carried(9200, 5, 0);
    blade->btSoulCount = 11;
    w->setItembaseMsg(blade);
    rt::Event slide(starling::events::Event::TRIGGERED);
    w->__onMove(slide);
    stage.frames(30);
    EXPECT_TRUE(stage.matchesReference("forging_soul"));
}

TEST_F(ForgingScreenshot, TheRecycleTab) {
    auto w = open();
    w->getTab(forgingDialog::kTab)->setSelectIndex(3);
    w->OnScriptMsg({"7+300"});
    auto blade = carried(9200, 5, 0);
    blade->btSoulCount = 11;
    w->setItembaseMsg(blade);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("forging_recycle"));
}

}  // namespace
}  // namespace forgingtest
