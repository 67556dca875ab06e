// Pictures of the shop on the headless stage with the sample world's kit: category 1 with the
// wallet, and the buy panel at count 3.
#include <gtest/gtest.h>

#include "component/K3Button.h"
#include "ui/mall/ShopFixture.h"

namespace {

using shoptest::Shop;
using ui::mall::malldialog;
using ui::mall::mallitemcell;
using ShopScreenshot = Shop;

TEST_F(ShopScreenshot, CategoryOneWithTheWallet) {
    auto d = open();
    ASSERT_TRUE(d);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("shop_category1"));
}

TEST_F(ShopScreenshot, TheBuyPanelAtCountThree) {
    auto d = open();
    ASSERT_TRUE(d);
    shoptest::cells(*d).at(1)->getButton(mallitemcell::kBuyBtn)->onClick();
    d->getButton(malldialog::kPlusBtn)->onClick();
    d->getButton(malldialog::kPlusBtn)->onClick();
    // The count's field shows a picture of its text once taken.
    stage.frames(10);
    EXPECT_TRUE(stage.matchesReference("shop_buy_count3"));
}

}  // namespace
