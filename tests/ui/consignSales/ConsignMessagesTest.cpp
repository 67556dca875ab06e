// The consignment market's search answer: its fixed part, the offers with their nested item
// record, and counts that the received bytes do not hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "devserver/Frames.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "ui/consignSales/MsgDef/stConsignSearchRet.h"
#include "ui/consignSales/StructDef/stConsignItem.h"

namespace {

using ui::consignSales::MsgDef::stConsignSearchRet;
using ui::consignSales::StructDef::stConsignItem;
using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// One offer: the item's base id at 8, the offer index at 636, the price at 704, the last
// field (boShowSellName) at 1089.
Bytes offer(uint32_t baseId, uint32_t index, uint32_t price) {
    Bytes b(stConsignItem::kSize, 0);
    put32(b, 8, baseId);
    put32(b, 636, index);
    put32(b, 704, price);
    b[1089] = 1;
    return b;
}

std::shared_ptr<rt::ByteArray> answer(int type, int32_t count, const std::vector<Bytes>& offers) {
    Bytes body(13, 0);
    put32(body, 0, 57);  // nTotalSize
    put32(body, 4, 2);   // nCurPage
    body[8] = static_cast<uint8_t>(type);
    put32(body, 9, static_cast<uint32_t>(count));
    for (const auto& o : offers) body.insert(body.end(), o.begin(), o.end());
    auto m = std::make_shared<rt::ByteArray>(devserver::makeMessage(0x1F03, body));
    m->setPosition(0);
    return m;
}

TEST(ConsignMessages, TheSearchAnswerReadsItsOffers) {
    EXPECT_EQ(stConsignItem().size(), 1090);
    auto bytes = answer(1, 2, {offer(20, 5, 300), offer(21, 6, 400)});
    stConsignSearchRet m(bytes);
    EXPECT_EQ(m.size(), 21);
    EXPECT_EQ(bytes->position(), 21u + 2 * 1090);
    EXPECT_EQ(m.GetValue("nTotalSize").toInt(), 57);
    EXPECT_EQ(m.GetValue("nCurPage").toInt(), 2);
    EXPECT_EQ(m.GetValue("btType").toInt(), 1);
    ASSERT_EQ(m.consignItems.size(), 2u);
    EXPECT_EQ(m.consignItems[0]->st->dwBaseID, 20);
    EXPECT_EQ(m.consignItems[0]->GetValue("dwIndex").toInt(), 5);
    EXPECT_EQ(m.consignItems[1]->st->dwBaseID, 21);
    EXPECT_EQ(m.consignItems[1]->GetValue("dwConsignPrice").toInt(), 400);
    EXPECT_TRUE(m.consignItems[1]->GetValue("boShowSellName").toBoolean());
    m.Clear();
    EXPECT_TRUE(m.consignItems.empty());
}

TEST(ConsignMessages, ACountTheBytesDoNotHoldIsMalformed) {
    EXPECT_TRUE(stConsignSearchRet(answer(0, 0, {})).consignItems.empty());
    EXPECT_THROW(stConsignSearchRet(answer(0, 2, {offer(20, 5, 1)})), rt::RangeError);
    EXPECT_THROW(stConsignSearchRet(answer(0, -1, {offer(20, 5, 1)})), rt::RangeError);
    EXPECT_THROW(stConsignSearchRet(answer(0, 0x7FFFFFFF, {})), rt::RangeError);
    // An offer cut short is not read either.
    Bytes cut = offer(20, 5, 1);
    cut.resize(1000);
    EXPECT_THROW(stConsignSearchRet(answer(0, 1, {cut})), rt::RangeError);
}

}  // namespace
