// The market's requests that need no window controls: the page request and the two cells'
// requests, field by field, and cells without an offer that send nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "devserver/Frames.h"
#include "ui/consignSales/MarketFixture.h"

namespace markettest {
namespace {

using Bytes = std::vector<uint8_t>;

TEST_F(Market, PagesAndOffersAreAskedForByTheirNumbersAndEmptyCellsSendNothing) {
    auto market = open();
    ASSERT_TRUE(market);
    sent.clear();  // the first search
    market->changePage(1, 0);  // the first page on screen is page 0
    market->changePage(3, 1);
    using ui::consignSales::ConsignSalesBuyCell;
    using ui::consignSales::ConsignSalesShelfCell;
    ConsignSalesBuyCell::sendBuy("");
    ConsignSalesShelfCell::sendOut("");
    EXPECT_EQ(sent.size(), 2u) << "cells without an offer";
    ConsignSalesBuyCell::sendBuy("258");
    ConsignSalesShelfCell::sendOut("65537");
    EXPECT_EQ(sent, (std::vector<Bytes>{
                        devserver::makeMessage(0x1F02, Bytes{0, 0, 0, 0, 0}),
                        devserver::makeMessage(0x1F02, Bytes{2, 0, 0, 0, 1}),
                        devserver::makeMessage(0x1F06, Bytes{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                        devserver::makeMessage(0x1F0A, Bytes{1, 0, 1, 0, 1}),
                    }));
}

}  // namespace
}  // namespace markettest
