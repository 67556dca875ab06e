// The game-server socket against the test server: sent messages arrive whole, received frames
// in random pieces are queued once and in order, and a lost or broken connection leaves nothing
// behind for the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "MsgDefines/HeartbeatCheckEncoder.h"
#include "devserver/GameServer.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "rt/FrameDriver.h"
#include "rt/Function.h"
#include "support/LogCapture.h"
#include "support/Wait.h"

namespace {

using Bytes = std::vector<uint8_t>;

using testsupport::waitFor;

// Runs TcpSock over a loopback connection to a server started by each case, and compares what the
// server received or what m_MsgList holds with the expected bytes. Connecting and moving data need
// turns of the FrameDriver, so the cases poll through waitFor before they look at results. Where a
// case sets a connection handler, it does so before start(), and the handler decides what the
// server sends. The first case works on the shared socket, since its messages are sent without
// naming one, and closes it at the end.
std::vector<Bytes> queued(const network::TcpSock& sock) {
    std::vector<Bytes> out;
    for (const auto& m : sock.m_MsgList) out.push_back(m->vector());
    return out;
}

// The text field is declared with 2000, so the 1500 characters used below fit; id 0x0301 is what
// the server is later asked for.
class Body : public network::Struct {
public:
    Body() {
        AddProperty("n", TYPE_INT);
        AddProperty("text", TYPE_STRING, 2000);
        setCmd(0x0301);
    }
};

TEST(TcpSockGameServer, SentMessagesArriveAsBuilt) {
    rt::FrameDriver driver;
    devserver::GameServer server;
    server.start();
    auto sock = network::TcpSock::getMe();
    sock->connect("127.0.0.1", server.port());
    // Connecting finishes only in a later turn, and a send before that would be refused and lost.
    ASSERT_TRUE(waitFor(driver, [&] { return sock->connected(); }));

    MsgDefines::HeartbeatCheckEncoder beat;
    beat.SetValue("checknum", 3);
    Body body;
    body.SetValue("n", -5);
    body.SetValue("text", std::string(1500, 'q'));
    beat.send();
    body.send();
    beat.send();
    // The loop hands the writes to the network.
    ASSERT_TRUE(waitFor(driver, [&] { return server.received().size() >= 3; }));

    // The waits go by id: 0xFFFE is the heartbeat and 0x0301 is Body. They are not given the
    // driver, so they come after the loop has already delivered all three messages.
    auto first = server.waitForMessage(0xFFFE, std::chrono::seconds(5));
    auto second = server.waitForMessage(0x0301, std::chrono::seconds(5));
    auto third = server.waitForMessage(0xFFFE, std::chrono::seconds(5));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->message, beat.data()->vector());
    EXPECT_EQ(second->message, body.data()->vector());
    EXPECT_EQ(third->message, beat.data()->vector());
    // Other cases in the process get this same socket from getMe() and may expect it to be
    // unconnected.
    sock->close();
}

TEST(TcpSockGameServer, MixedFramesInRandomPiecesArriveEachOnceAndInOrder) {
    // The fixed seed gives the same bodies and the same choice of compression on every run, so a
    // failure can be repeated.
    std::mt19937 rng(7);
    Bytes stream;
    for (int i = 0; i < 200; ++i) {
        // Lengths run from 0 to 399, so empty bodies are possible too.
        Bytes body(rng() % 400);
        // Some bodies repeat a few values, so compressing them pays; others are noise.
        const bool repetitive = rng() % 2 == 0;
        for (auto& b : body) b = static_cast<uint8_t>(repetitive ? rng() % 3 : rng());
        // The ids run from 0x0100 to 0x01C7 without repeating, so a lost, doubled or misplaced
        // message shows in the comparison. The last draw decides whether the frame is compressed.
        const Bytes frame = devserver::encodeServerFrame(
            devserver::makeMessage(static_cast<uint16_t>(0x0100 + i), body), rng() % 2 == 0);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    // The expected list comes from the decoder and not from the built messages, because a plain
    // message is queued together with its padding.
    const auto want = devserver::decodeServerFrames(stream);
    ASSERT_TRUE(want.error.empty());
    ASSERT_EQ(want.messages.size(), 200u);

    rt::FrameDriver driver;
    devserver::GameServer server;
    server.onConnect([&](devserver::GameConnection& c) { c.sendChunked(stream, 11, 150); });
    server.start();
    // A socket of its own: what it listens to and queues ends with the case.
    auto sock = std::make_shared<network::TcpSock>();
    int events = 0;
    sock->addEventListener(network::TcpSock::SOCKET_ACTIVE, rt::fn([&] { ++events; }));
    sock->ConnectServer("127.0.0.1", server.port());
    ASSERT_TRUE(waitFor(driver, [&] { return sock->m_MsgList.size() >= 200; }));
    // The wait ends as soon as 200 messages are there; the extra turns give a surplus message or
    // event time to appear.
    driver.turns(3);
    EXPECT_EQ(queued(*sock), want.messages);
    EXPECT_EQ(events, 200);
    // The stream ends on a frame boundary, so nothing may remain waiting for more bytes.
    EXPECT_EQ(sock->bufferedBytes(), 0u);
    sock->close();
}

TEST(TcpSockGameServer, ConnectionLostInsideAFrameLeavesNothingForTheNextConnection) {
    const Bytes a = devserver::makeMessage(0x0201, Bytes(20, 1));
    const Bytes b = devserver::makeMessage(0x0202, Bytes(300, 2));
    const Bytes c = devserver::makeMessage(0x0203, Bytes(40, 3));
    const Bytes d = devserver::makeMessage(0x0204, Bytes(50, 4));
    rt::FrameDriver driver;
    devserver::GameServer server;
    server.onConnect([&](devserver::GameConnection& conn) {
        // The first connection gets a whole and then breaks off inside b; the second gets c
        // compressed and d plain. Leftover bytes of b would shift the start of c and spoil both.
        if (conn.index() == 0) {
            conn.sendMessage(a);
            conn.closeMidFrame(b, true);
        } else {
            conn.sendMessage(c, true);
            conn.sendMessage(d);
        }
    });
    server.start();
    auto sock = std::make_shared<network::TcpSock>();
    int closes = 0;
    // The starting value is one the check below rejects, so 0 can only come from the listener.
    size_t bufferedAtClose = 999;
    sock->addEventListener(rt::Event::CLOSE, rt::fn([&] {
        ++closes;
        // Reading the count inside the listener shows that the buffer is already empty when the
        // close event is heard, not just some time later.
        bufferedAtClose = sock->bufferedBytes();
    }));
    testsupport::LogCapture log;
    sock->ConnectServer("127.0.0.1", server.port());
    EXPECT_EQ(sock->host(), "127.0.0.1");
    EXPECT_EQ(sock->port(), server.port());
    ASSERT_TRUE(waitFor(driver, [&] { return closes > 0; }));
    EXPECT_EQ(bufferedAtClose, 0u);
    // Only a was complete; the part of b is dropped, while messages already queued survive the
    // loss of the connection.
    ASSERT_EQ(sock->m_MsgList.size(), 1u);

    // Again to the stored address.
    sock->ConnectServer();
    // Three, because a is still in the queue from the first connection.
    ASSERT_TRUE(waitFor(driver, [&] { return sock->m_MsgList.size() >= 3; }));
    driver.turns(3);
    const Bytes cFrame = devserver::encodeServerFrame(c, true);
    const Bytes dFrame = devserver::encodeServerFrame(d);
    const Bytes aFrame = devserver::encodeServerFrame(a);
    // Plain messages are queued as their whole padded frame, so a and d compare with the encoded
    // bytes; c arrived compressed and compares with its decoded form.
    EXPECT_EQ(queued(*sock), (std::vector<Bytes>{
                                 aFrame, devserver::decodeServerFrames(cFrame).messages.at(0), dFrame}));
    const std::string connectTrace = "socket connect:127.0.0.1:" + std::to_string(server.port());
    // Two equal traces show that the connect without arguments used the host and port stored by
    // the first.
    EXPECT_EQ(std::count(log.traces().begin(), log.traces().end(), connectTrace), 2);
    sock->close();
}

TEST(TcpSockGameServer, BrokenFrameFromTheServerClosesTheConnection) {
    const Bytes a = devserver::makeMessage(0x0301, Bytes(10, 1));
    // Each pass builds its own driver, server and socket, so the close count and the queue start
    // empty for both kinds of broken frame.
    for (bool corrupt : {true, false}) {
        SCOPED_TRACE(corrupt ? "corrupt zlib data" : "oversized frame");
        rt::FrameDriver driver;
        devserver::GameServer server;
        server.onConnect([&](devserver::GameConnection& conn) {
            // A good frame goes first, to show that the error does not take away what was already
            // queued.
            conn.sendMessage(a);
            if (corrupt) {
                conn.sendCorruptCompressed(a);
            } else {
                conn.sendOversized(a);
            }
        });
        server.start();
        auto sock = std::make_shared<network::TcpSock>();
        int closes = 0;
        sock->addEventListener(rt::Event::CLOSE, rt::fn([&] { ++closes; }));
        testsupport::LogCapture log;
        sock->ConnectServer("127.0.0.1", server.port());
        ASSERT_TRUE(waitFor(driver, [&] { return closes > 0; }));
        // Further turns would reveal a second close event, for example one for the error and
        // another for the connection ending.
        driver.turns(3);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(sock->connected());
        EXPECT_EQ(sock->m_MsgList.size(), 1u);
        EXPECT_EQ(sock->bufferedBytes(), 0u);
        EXPECT_TRUE(log.hasError("protocol error"));
        auto conn = server.waitForConnection(std::chrono::seconds(5));
        ASSERT_TRUE(conn);
        // The server has to see its end closed as well, so the client really gave up the
        // connection and did not merely change its own state.
        EXPECT_TRUE(conn->waitClosed(std::chrono::seconds(5)));
    }
}

}  // namespace
