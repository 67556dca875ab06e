// The test server's growth source: the furnace materials' wallet and prices.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "devserver/GrowthService.h"

namespace {

TEST(GrowthServiceTest, TheFurnaceShopLinesGiveTheWalletAndPrices) {
    // Prices are kept by the number after furnaceprice. 53 and 57 are taken here, while 52 and 58
    // are refused below.
    const auto shop = devserver::parseGrowth("furnacewallet coins=120 bindcoins=30\nfurnaceprice 53 price=20\n"
                                             "furnaceprice 57 price=50\n")
                          .shop;
    EXPECT_EQ(shop.coins, 120u);
    EXPECT_EQ(shop.bindCoins, 30u);
    EXPECT_EQ(shop.prices, (std::map<int, std::uint32_t>{{53, 20}, {57, 50}}));
    // Also refused are a number that is not one, a line without its price, and 99999999999, which
    // is above the 32-bit maximum of 4294967295.
    for (const char* bad : {"furnaceprice 52 price=1", "furnaceprice 58 price=1", "furnaceprice x price=1",
                            "furnaceprice 54", "furnacewallet coins=99999999999"})
        EXPECT_THROW(devserver::parseGrowth(bad), std::invalid_argument) << bad;
}

}  // namespace
