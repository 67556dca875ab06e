// The consignment market's handler: a search answer goes to the open market window as the offers
// for sale (copied, the message cleared) or as the player's shelf (kept); without a window, with
// another kind, or with another id of the family nothing happens; a page number at the end of
// the int range stays there.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "MsgProc.h"
#include "network/Struct.h"
#include "devserver/Frames.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "ui/consignSales/ConsignSalesDialog.h"

namespace {

using ui::consignSales::ConsignSalesDialog;
using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::shared_ptr<rt::ByteArray> answer(int id, int type, int32_t count, int offers, int32_t page = 3) {
    Bytes body(13, 0);
    put32(body, 0, 31);  // nTotalSize
    put32(body, 4, static_cast<uint32_t>(page));  // nCurPage
    body[8] = static_cast<uint8_t>(type);
    put32(body, 9, static_cast<uint32_t>(count));
    for (int i = 0; i < offers; ++i) {
        Bytes o(1090, 0);
        put32(o, 8, static_cast<uint32_t>(20 + i));  // the item's base id
        put32(o, 636, static_cast<uint32_t>(100 + i));
        body.insert(body.end(), o.begin(), o.end());
    }
    auto m = std::make_shared<rt::ByteArray>(devserver::makeMessage(static_cast<uint16_t>(id), body));
    m->setPosition(0);
    return m;
}

void deliver(const std::shared_ptr<rt::ByteArray>& m) {
    MsgProc::ProcessMsg(network::Struct::ReadPackCmd(m), m);
}

TEST(ConsignmentHandler, WithoutTheWindowNothingHappens) {
    deliver(answer(0x1F03, 0, 1, 1));
    EXPECT_EQ(ConsignSalesDialog::instance(), nullptr);
}

TEST(ConsignmentHandler, OffersForSaleAreCopiedAndTheShelfIsKept) {
    auto w = ConsignSalesDialog::getme();
    deliver(answer(0x1F03, 0, 2, 2));
    ASSERT_EQ(w->m_buyItems.size(), 2u);
    EXPECT_EQ(w->m_nBuyTotal, 31);
    EXPECT_EQ(w->m_iBuyPage, 4);
    // The copies outlive the cleared message.
    EXPECT_EQ(w->m_buyItems[1]->GetValue("dwIndex").toInt(), 101);
    EXPECT_EQ(w->m_buyItems[1]->st->dwBaseID, 21);
    EXPECT_EQ(w->mSavedMsg, nullptr);

    deliver(answer(0x1F03, 1, 1, 1));
    ASSERT_TRUE(w->mSavedMsg);
    EXPECT_FALSE(w->mSavedMsg->isCleared());
    ASSERT_EQ(w->mSavedMsg->consignItems.size(), 1u);
    EXPECT_EQ(w->mSavedMsg->consignItems[0]->GetValue("dwIndex").toInt(), 100);
    EXPECT_EQ(w->m_iShelfPage, 4);
    EXPECT_EQ(w->m_buyItems.size(), 2u);
}

TEST(ConsignmentHandler, OtherKindsOtherIdsAndMalformedAnswers) {
    auto w = ConsignSalesDialog::getme();
    deliver(answer(0x1F03, 2, 1, 1));
    EXPECT_TRUE(w->m_buyItems.empty());
    EXPECT_EQ(w->mSavedMsg, nullptr);
    // Another id of the family is not decoded, whatever its bytes claim.
    deliver(answer(0x1F01, 0, 0x7FFFFFFF, 0));
    EXPECT_TRUE(w->m_buyItems.empty());
    // An answer that claims more offers than it carries throws before the window sees it.
    EXPECT_THROW(deliver(answer(0x1F03, 0, 3, 1)), rt::RangeError);
    EXPECT_TRUE(w->m_buyItems.empty());
}

TEST(ConsignmentHandler, PageNumbersAtTheEndsOfTheIntRange) {
    auto w = ConsignSalesDialog::getme();
    const struct {
        int32_t page;
        int shown;
    } rows[] = {{INT32_MAX, INT32_MAX}, {INT32_MAX - 1, INT32_MAX}, {INT32_MIN, INT32_MIN + 1}, {-1, 0}};
    for (const auto& r : rows) {
        deliver(answer(0x1F03, 0, 0, 0, r.page));
        EXPECT_EQ(w->m_iBuyPage, r.shown) << r.page;
        deliver(answer(0x1F03, 1, 0, 0, r.page));
        EXPECT_EQ(w->m_iShelfPage, r.shown) << r.page;
    }
}

}  // namespace
