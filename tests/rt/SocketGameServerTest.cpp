// rt::Socket against the test game server: frames both ways, answers that arrive in pieces, and
// a drop in the middle of a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "rt/ByteArray.h"
#include "rt/Events.h"
#include "rt/FrameDriver.h"
#include "rt/Settings.h"
#include "rt/Socket.h"
#include "support/UncaughtCapture.h"
#include "support/Wait.h"

namespace {

using devserver::Bytes;

class SocketGameServerTest : public ::testing::Test {
protected:
    // The listeners are on before the server starts, so no event can be missed. The test body
    // still has to call connect() itself.
    void SetUp() override {
        sock->setEndian(rt::Endian::LITTLE);
        // Each state event adds its type string to log, so a test can compare the whole ordered
        // list. Data events are left out because their number depends on how the bytes happen to
        // arrive.
        for (auto type : {rt::Event::CONNECT, rt::Event::CLOSE, rt::Event::IO_ERROR}) {
            sock->addEventListener(type, rt::fn([this](rt::Event& e) { log.push_back(e.type()); }));
        }
        // Keep everything that arrives, as the game's receiver does before cutting frames.
        sock->addEventListener(rt::ProgressEvent::SOCKET_DATA, rt::fn([this](rt::Event&) {
            // Writing at stream.length() puts every arrival behind the earlier ones, and without a
            // count readBytes takes all that is available.
            sock->readBytes(stream, stream.length());
        }));
        server.start();
    }

    bool waitFor(const std::function<bool()>& done) { return testsupport::waitFor(driver, done); }
    // Decodes the whole stream again from its first byte on each call, so it can serve as a wait
    // condition: an unfinished frame at the end adds no message until its rest has come.
    devserver::ServerFrames frames() const { return devserver::decodeServerFrames(stream.bytes()); }
    void send(const Bytes& message) {
        Bytes frame = devserver::encodeClientFrame(message);
        sock->writeRaw(frame);
        sock->flush();
    }

    // Members are destroyed in reverse order, so this capture outlives the driver, the server and
    // the socket declared below it.
    testsupport::UncaughtCapture uncaught;
    rt::FrameDriver driver;
    devserver::GameServer server;
    std::shared_ptr<rt::Socket> sock = std::make_shared<rt::Socket>();
    rt::ByteArray stream;
    std::vector<std::string> log;
};

TEST_F(SocketGameServerTest, ExchangesFramesAndReassemblesAnswersThatArriveInPieces) {
    // The same message goes out twice in one run of bytes, first plain and then packed, so the
    // pieces need not end where a frame ends.
    const Bytes answer = devserver::makeMessage(0x0102, Bytes(300, 0x5A));
    server.onMessage(0x0101, [&](devserver::GameConnection& c, const devserver::ReceivedMessage&) {
        Bytes both = devserver::encodeServerFrame(answer);
        Bytes packed = devserver::encodeServerFrame(answer, true);
        both.insert(both.end(), packed.begin(), packed.end());
        c.sendChunked(both, 42, 37);
    });
    sock->connect("127.0.0.1", server.port());
    ASSERT_TRUE(waitFor([&] { return sock->connected(); }));

    const Bytes hello = devserver::makeMessage(0x0101, Bytes{1, 2, 3, 4, 0, 0, 0x80, 0x3F});
    send(hello);
    ASSERT_TRUE(waitFor([&] { return frames().messages.size() == 2; }));
    auto got = frames();
    EXPECT_EQ(got.error, "");
    // Equal counts mean that no byte is left over behind the second frame.
    EXPECT_EQ(got.consumed, stream.length());
    EXPECT_EQ(devserver::messageId(got.messages[0]), 0x0102);
    EXPECT_EQ(devserver::messageId(got.messages[1]), 0x0102);
    auto sent = server.received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, hello);
    EXPECT_EQ(log, std::vector<std::string>{"connect"});
}

TEST_F(SocketGameServerTest, ADropInTheMiddleOfAFrameKeepsTheBytesThatCame) {
    const Bytes answer = devserver::makeMessage(0x0203, Bytes(40, 0x11));
    // The body alone has 40 bytes, so the 20 that are let through cannot hold the whole frame.
    server.onConnect([&](devserver::GameConnection& c) { c.closeMidFrame(answer, false, 20); });
    sock->connect("127.0.0.1", server.port());
    // The emptiness check comes first because back() on an empty vector is undefined.
    ASSERT_TRUE(waitFor([&] { return !log.empty() && log.back() == "close"; }));
    EXPECT_EQ(log, (std::vector<std::string>{"connect", "close"}));
    EXPECT_EQ(stream.length(), 20u);
    EXPECT_TRUE(frames().messages.empty()) << "half a frame is no message";
    EXPECT_FALSE(sock->connected());
    EXPECT_TRUE(uncaught.reports().empty());
}

// Broken frames reach the client as the bytes that were sent, and the connection stays up: the
// game's receiver is the one that judges them.
TEST_F(SocketGameServerTest, CorruptAndOversizedFramesArriveIntactWithoutHangingTheConnection) {
    const Bytes msg = devserver::makeMessage(0x0204, Bytes(64, 0x22));
    server.onConnect([&](devserver::GameConnection& c) {
        c.sendCorruptCompressed(msg);
        c.sendOversized(msg);
    });
    // Built with the same helpers the server sends with, this gives both the byte count to wait
    // for and the content to compare. The length passed to oversizedFrame has to match the one
    // sendOversized uses.
    Bytes expected = devserver::corruptCompressedFrame(msg);
    Bytes oversized = devserver::oversizedFrame(msg, 0x7FFFFFF0);
    expected.insert(expected.end(), oversized.begin(), oversized.end());
    sock->connect("127.0.0.1", server.port());
    // The wait counts bytes, not messages, because neither frame ever decodes to a message.
    ASSERT_TRUE(waitFor([&] { return stream.length() >= expected.size(); }));
    EXPECT_EQ(Bytes(stream.bytes().begin(), stream.bytes().end()), expected);
    EXPECT_TRUE(frames().messages.empty());
    EXPECT_NE(frames().error, "") << "the corrupt body does not inflate";
    EXPECT_TRUE(sock->connected());
    EXPECT_EQ(log, std::vector<std::string>{"connect"});
}

// A server that accepts and then never answers: the idle time-out ends the wait with "close".
TEST_F(SocketGameServerTest, AStalledServerEndsInCloseAfterTheIdleTimeout) {
    // The fixture's own socket already exists at this point, so the test makes another one after
    // the setting is in force.
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"socket": {"idleTimeoutMs": 3000}})"));
    auto stalled = std::make_shared<rt::Socket>();
    std::vector<std::string> events;
    for (auto type : {rt::Event::CONNECT, rt::Event::CLOSE, rt::Event::IO_ERROR})
        stalled->addEventListener(type, rt::fn([&](rt::Event& e) { events.push_back(e.type()); }));
    stalled->connect("127.0.0.1", server.port());
    ASSERT_TRUE(waitFor([&] { return stalled->connected(); }));
    // Ten turns of 500 ms give up to 5000 ms on the fake clock, enough to pass the 3000 ms limit,
    // and the loop stops once both events are in.
    for (int i = 0; i < 10 && events.size() < 2; ++i) driver.turn(500);
    EXPECT_EQ(events, (std::vector<std::string>{"connect", "close"}));
    // The current settings are static and outlive the test, so the default values are put back for
    // those that follow.
    rt::Settings::setCurrent(rt::Settings::loadFromText("{}"));
}

}  // namespace
