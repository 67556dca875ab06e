// The per-frame pump: oldest first, at most the frame budget, nothing lost, buffers pooled.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "MsgProc.h"
#include "devserver/Frames.h"
#include "network/TcpSock.h"
#include "rt/ByteArray.h"
#include "rt/FrameDriver.h"
#include "support/UncaughtCapture.h"

namespace {

// Puts `count` messages without a body straight on the socket's list, so no connection is needed.
// Ids are consecutive: queue(3) gives 0x0301, 0x0302 and 0x0303.
void queue(int count, int firstId = 0x0301) {
    auto sock = network::TcpSock::getMe();
    for (int i = 0; i < count; ++i) {
        auto m = std::make_shared<rt::ByteArray>(
            devserver::makeMessage(static_cast<uint16_t>(firstId + i)));
        m->setPosition(0);
        sock->m_MsgList.push_back(m);
    }
}

TEST(MsgProcPump, AFrameHandlesWhatFitsInItsBudgetInOrder) {
    rt::FrameDriver driver;
    auto sock = network::TcpSock::getMe();
    queue(200);
    std::vector<int> seen;
    // Kept only to compare addresses with what the pool hands out at the end.
    std::vector<rt::ByteArray*> buffers;
    std::vector<size_t> perFrame;
    // Each message takes 1 ms of the (fake) clock.
    auto slow = [&](int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
        seen.push_back(ncmd);
        buffers.push_back(pbuf.get());
        driver.clock().advance(1);
        return 0;
    };
    while (!sock->m_MsgList.empty()) {
        const size_t before = seen.size();
        MsgProc::DoMsg(slow);
        perFrame.push_back(seen.size() - before);
        driver.turn();
        // Ends the loop if the pump stops making progress; it also means 200 messages must drain
        // in at most 19 frames.
        ASSERT_LT(perFrame.size(), 20u);
    }
    ASSERT_EQ(seen.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], 0x0301 + i);
    for (size_t n : perFrame) {
        EXPECT_GE(n, 1u);
        EXPECT_LE(n, static_cast<size_t>(MsgProc::kFrameBudgetMs));
    }
    // The upper bound alone would accept a pump that stops early. With 200 messages waiting at 1
    // ms each, the first frame has to use its whole budget.
    EXPECT_EQ(perFrame.front(), static_cast<size_t>(MsgProc::kFrameBudgetMs));
    // Every buffer went back to the pool, which hands them out oldest first, emptied.
    for (rt::ByteArray* b : buffers) {
        // Nothing is given back inside this loop, so each call has to yield the next buffer in the
        // order of handling.
        auto again = sock->getBuff();
        EXPECT_EQ(again.get(), b);
        EXPECT_EQ(again->length(), 0u);
    }
}

TEST(MsgProcPump, AMessageTakingLongerThanTheBudgetStillGoesAlone) {
    rt::FrameDriver driver;
    auto sock = network::TcpSock::getMe();
    queue(3);
    int handled = 0;
    MsgProc::DoMsg([&](int, const std::shared_ptr<rt::ByteArray>&) {
        ++handled;
        // One step overruns the budget while the first message is being handled: that message
        // still completes, and the other two stay queued for a later call.
        driver.clock().advance(80);
        return 0;
    });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(sock->m_MsgList.size(), 2u);
}

TEST(MsgProcPump, AFailingHandlerIsReportedAndTheNextMessageStillRuns) {
    rt::FrameDriver driver;
    testsupport::UncaughtCapture uncaught;
    queue(3);
    std::vector<int> seen;
    MsgProc::DoMsg([&](int ncmd, const std::shared_ptr<rt::ByteArray>&) -> int {
        // Noted before the throw, so the failing id appears in the list too. The clock stands
        // still here, so one call can take all three.
        seen.push_back(ncmd);
        if (ncmd == 0x0302) throw std::runtime_error("bad message");
        return 0;
    });
    EXPECT_EQ(seen, (std::vector<int>{0x0301, 0x0302, 0x0303}));
    ASSERT_EQ(uncaught.reports().size(), 1u);
    EXPECT_NE(uncaught.messages()[0].find("bad message"), std::string::npos);
}

}  // namespace
