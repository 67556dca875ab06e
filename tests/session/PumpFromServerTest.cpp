// Frames from the test server, in random pieces, through the socket and the pump to the handlers
// of their families: each once, in order, within the frame budget.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "Kelb_Main.h"
#include "MsgProc.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "network/TcpSock.h"
#include "network/UnhandledMessages.h"
#include "rt/FrameDriver.h"
#include "support/Wait.h"

namespace {

TEST(PumpFromServer, MixedFramesInPiecesReachTheirHandlersOnceInOrderWithinTheBudget) {
    // The battle-team family notes the ids past its table without reading them.
    std::mt19937 rng(11);
    devserver::Bytes stream;
    std::vector<int> ids;
    for (int i = 0; i < 200; ++i) {
        const int id = 0x2C << 8 | (0x40 + i % 0xC0);
        devserver::Bytes body(rng() % 300);
        for (auto& b : body) b = static_cast<uint8_t>(rng() % 4);
        const auto frame = devserver::encodeServerFrame(
            devserver::makeMessage(static_cast<uint16_t>(id), body), rng() % 2 == 0);
        stream.insert(stream.end(), frame.begin(), frame.end());
        ids.push_back(id);
    }

    rt::FrameDriver driver;
    devserver::GameServer server;
    server.onConnect([&](devserver::GameConnection& c) { c.sendChunked(stream, 5, 200); });
    server.start();
    MsgProc::Init();
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    network::UnhandledMessages::clear();
    auto sock = network::TcpSock::getMe();
    sock->ConnectServer("127.0.0.1", server.port());

    // Each message takes 1 ms of the fake clock.
    std::vector<size_t> perFrame;
    const auto slow = [&](int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
        driver.clock().advance(1);
        return MsgProc::ProcessMsg(ncmd, pbuf);
    };
    ASSERT_TRUE(testsupport::waitFor(
        driver,
        [&] {
            const size_t before = network::UnhandledMessages::entries().size();
            MsgProc::DoMsg(slow);
            perFrame.push_back(network::UnhandledMessages::entries().size() - before);
            return network::UnhandledMessages::entries().size() >= 200;
        },
        20000, std::chrono::microseconds(300)));
    driver.turns(3);
    MsgProc::DoMsg(slow);

    std::vector<int> seen;
    for (const auto& e : network::UnhandledMessages::entries()) seen.push_back(e.ncmd);
    EXPECT_EQ(seen, ids);
    for (size_t n : perFrame) EXPECT_LE(n, static_cast<size_t>(MsgProc::kFrameBudgetMs));
    sock->close();
}

}  // namespace
